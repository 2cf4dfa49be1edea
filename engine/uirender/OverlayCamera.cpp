/*
 * Sets a camera up as an orthographic view of the screen in pixel units. The fit is repeated on
 * enabling and at every update, so a changed screen size is picked up.
 */
#include "engine/uirender/OverlayCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// In front of the canvases, which lie in the plane z = 0.
constexpr float kDistance = 100.0f;

}  // namespace

void OverlayCamera::fit(Camera& camera) {
    glm::vec2 screen = Screen::size();
    camera.orthographic = true;
    // Half the height: 540 for a screen 1080 pixels high.
    camera.orthographicSize = screen.y * 0.5f;
    camera.nearClipPlane = 1.0f;
    // From z = -100, the range 1 to 200 covers z = -99 to 100, with the canvas plane inside it.
    camera.farClipPlane = kDistance * 2.0f;
    camera.clearFlags = CameraClear::Nothing;
    camera.cullingMask = LayerMask();
    Transform* t = camera.transform();
    t->setPosition({screen * 0.5f, -kDistance});
    t->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void OverlayCamera::OnEnable() {
    fitOwn();
}

void OverlayCamera::Update() {
    fitOwn();
}

void OverlayCamera::fitOwn() {
    if (Camera* camera = getComponent<Camera>()) fit(*camera);
}

}  // namespace engine
