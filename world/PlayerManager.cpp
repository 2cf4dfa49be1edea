/*
 * Builds the character and its companions by copying templates through one helper, make.
 * LoadPlayer has to come before the bomb and guide indicators, because those are parented to the
 * character found through PlayerController::Instance. The stick and the floating texts hang under
 * the environment root instead.
 */
#include "world/PlayerManager.h"

#include <string>

#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "data/CounterInfo.h"
#include "engine/core/Engine.h"
#include "framework/core/Log.h"
#include "framework/resource/ResourceManager.h"
#include "world/CameraController.h"
#include "world/PlayerController.h"

namespace {

constexpr const char* TAG = "PlayerManager";

engine::Transform* envRoot() {
    GameManager* gm = GameManager::existing();
    return gm ? gm->tfEnv.get() : nullptr;
}

// One copy of the template, named and placed under `parent` with identity rotation.
engine::SceneObject* make(const std::string& path, const std::string& name, engine::Transform* parent,
                          const glm::vec3& scale, const glm::vec3& position) {
    engine::SceneObject* prefab = BaseFramework::ResourceManager::LoadAsset<engine::SceneObject>(path);
    // A missing template is logged and yields null, so start-up continues without that object.
    if (!prefab) {
        BaseFramework::Log::E(TAG, "no template " + path);
        return nullptr;
    }
    engine::SceneObject* copy = engine::instantiate(*prefab, parent, false);
    copy->setName(name);
    // Scale, position and rotation are local, so they count in the parent's units and are set once
    // the copy is under its parent.
    copy->transform()->setLocalScale(scale);
    copy->transform()->setLocalPosition(position);
    copy->transform()->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return copy;
}

// Null until a character has registered itself.
engine::Transform* playerTransform() {
    return PlayerController::Instance ? PlayerController::Instance->transform() : nullptr;
}

}  // namespace

void PlayerManager::LoadPlayer() {
    CounterInfo& counter = CounterInfo::instance();
    glm::vec3 position;
    // Level 0 or below means the hall; hall and map each keep their own stored position, and a
    // null one falls back to that place's default.
    if (counter.locationSceneLv <= 0) {
        position = counter.playerPos_hall.isNull ? GameConfig::defaultHallPos : counter.playerPos_hall.V3();
    } else {
        position = counter.playerPos_map.isNull ? GameConfig::defaultMapPos : counter.playerPos_map.V3();
    }
    // Without a character the camera is left alone.
    if (!make("Character/Player", "Player", envRoot(), glm::vec3(0.3f), position)) return;
    if (CameraController* camera = CameraController::Ensure()) camera->SetCameraPos();
}

void PlayerManager::LoadJoyStick() {
    make("Character/JoyStick", "JoyStick", envRoot(), glm::vec3(1.0f), glm::vec3(0.0f));
}

void PlayerManager::LoadPlayerTextHud() {
    make("Character/PlayerTextHud", "PlayerTextHud", envRoot(), glm::vec3(0.01f), glm::vec3(0.0f));
}

void PlayerManager::LoadPlayerBombHud() {
    // The offset is in the character's units: at its scale of 0.3, a height of 4 comes to 1.2 in
    // the units of the environment root.
    make("Character/PlayerBombHud", "PlayerBombHud", playerTransform(), glm::vec3(1.0f),
         glm::vec3(0.0f, 4.0f, 0.0f));
}

void PlayerManager::LoadPlayerGuideHud() {
    // Step 6 is past the tutorial, so no guide indicator is made.
    if (CounterInfo::instance().guideStep == 6) return;
    make("Character/PlayerGuideHud", "PlayerGuideHud", playerTransform(), glm::vec3(1.0f),
         glm::vec3(0.0f, 4.0f, 0.0f));
}
