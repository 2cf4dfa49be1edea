/*
 * Keeps one camera trailing the character at a fixed offset. Ensure finds or makes that camera and
 * Awake publishes its controller as Instance. LateUpdate then eases the position a little each
 * frame, while SetCameraPos writes it outright. Both turn the camera through Aim, after the move.
 */
#include "world/CameraController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Templates.h"
#include "world/PlayerController.h"

void CameraController::RegisterTemplateFields() {
    engine::ComponentRegistry::define<CameraController>("CameraController")
        .field("offset", &CameraController::offset);
}

void CameraController::Awake() {
    Instance = this;
}

void CameraController::OnDestroy() {
    // A controller that is not the registered one leaves Instance alone, so a newer registration
    // survives it.
    if (Instance.get() == this) Instance.reset();
}

void CameraController::SetCameraPos() {
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return;
    glm::vec3 target = player->transform()->position();
    transform()->setPosition(target + offset);
    Aim();
}

void CameraController::LateUpdate() {
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return;
    glm::vec3 target = player->transform()->position();
    // Share of the remaining gap closed in this frame, about 0.05 at 60 frames a second. The clamp
    // keeps a frame longer than a third of a second from overshooting.
    float t = glm::clamp(3.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform()->setPosition(glm::mix(transform()->position(), target + offset, t));
    Aim();
}

void CameraController::Aim() {
    // The view direction comes from the offset alone, so the lagging glide never swings the view.
    if (glm::length(offset) <= 0) return;
    // With the default offset (0, 6, -6) this looks 6 down and 6 forward, a 45 degree downward
    // view.
    transform()->lookAt(transform()->position() - offset);
}

CameraController* CameraController::Ensure() {
    if (Instance) return Instance.get();
    engine::SceneObject* prefab = engine::Templates::load(kTemplatePath);
    const CameraController* settings = prefab ? prefab->getComponent<CameraController>() : nullptr;
    engine::SceneObject* camera = nullptr;
    // The loop runs to the end, so the last camera with the tag wins.
    for (engine::Camera* c : engine::findObjectsOfType<engine::Camera>())
        if (c->gameObject()->compareTag("MainCamera")) camera = c->gameObject();
    if (!camera) {
        if (!prefab) return nullptr;
        camera = engine::instantiate(*prefab);
        camera->setName("Main Camera");
        return camera->getComponent<CameraController>();
    }
    auto* controller = camera->addComponent<CameraController>();
    if (settings) {
        controller->offset = settings->offset;
        if (auto* lens = prefab->getComponent<engine::Camera>())
            if (auto* own = camera->getComponent<engine::Camera>()) {
                own->fieldOfView = lens->fieldOfView;
                own->backgroundColor = lens->backgroundColor;
                own->farClipPlane = lens->farClipPlane;
            }
    }
    return controller;
}
