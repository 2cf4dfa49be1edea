/*
 * Moves and turns the character from the joystick's direction once a frame, then tries to place a
 * bomb from the new position. LateUpdate afterwards puts the character back on the ground plane
 * and publishes playerPos. The moving state drives both the animator and the first tutorial step,
 * and Awake lends the progress record a way to read the position.
 */
#include "world/PlayerController.h"

#include <cmath>

#include "core/EventID.h"
#include "core/GameConfig.h"
#include "core/GameLayers.h"
#include "data/CounterInfo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/core/EventManager.h"
#include "world/JoyStick.h"

namespace {

// moveSpeed is a distance per frame at the game's 30 frames a second; a longer or shorter frame
// moves in proportion, so the window and the fixed step cover the same ground in the same time.
constexpr float kFrameRate = 30.0f;

// Yaw is measured from +z towards +x: (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90. The
// arguments are therefore x first, then z.
glm::quat lookAlong(const glm::vec3& d) {
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    return engine::Transform::eulerToQuat(glm::vec3(0.0f, yaw, 0.0f));
}

}  // namespace

void PlayerController::RegisterTemplateFields() {
    engine::ComponentRegistry::define<PlayerController>("PlayerController")
        .field("animator", &PlayerController::animator)
        .field("character", &PlayerController::character)
        .field("moveSpeed", &PlayerController::moveSpeed)
        .field("smooth", &PlayerController::smooth)
        .field("detectDistance", &PlayerController::detectDistance)
        .field("putIntervalTime", &PlayerController::putIntervalTime);
}

void PlayerController::remapReferences(const engine::ObjectRemap& remap) {
    animator = remap.remap(animator);
    character = remap.remap(character);
}

void PlayerController::Awake() {
    Instance = this;
    detectLayerMask = GameConfig::Bomb_Detect_Layer();
    // The progress record stores where the character stands, under the environment root.
    engine::Ref<PlayerController> self(this);
    // The callback can outlive the character, so it holds a reference it can test and reports no
    // position once that is gone.
    CounterInfo::positionProvider() = [self]() -> std::optional<glm::vec3> {
        if (!self) return std::nullopt;
        return self->transform()->localPosition();
    };
}

void PlayerController::OnDestroy() {
    // If another character has registered since, the provider is that one's and must stay.
    if (Instance.get() != this) return;
    Instance.reset();
    CounterInfo::positionProvider() = nullptr;
}

void PlayerController::SetMoveState(bool state) {
    availableMove = state;
    SetMoveAniState(state);
}

void PlayerController::SetMoveAniState(bool state) {
    if (animator) animator->SetBool("Moving", state);
    isMoving = state;
    // Raised on every call with a true state while the tutorial is at step 0, so listeners may get
    // it repeatedly.
    if (state && CounterInfo::instance().guideStep == 0)
        BaseFramework::EventManager::InvokeEvent(EventID::GUIDE_MOVE);
}

void PlayerController::OnBombDestory() {
    // PutBomb adds at the back, so the front is the building bombed longest ago.
    if (!putedBomb.empty()) putedBomb.pop_front();
}

void PlayerController::Update() {
    // Switching movement off stops bombing as well, since PutBomb is called further down.
    if (!availableMove) return;
    glm::vec3 d = JoyStick::Instance ? JoyStick::Instance->m_Dir : glm::vec3(0.0f);
    bool moving = false;
    if (glm::length(d) != 0) {
        // At 60 frames a second the factor is 1/60 * 30 = 0.5, so a moveSpeed of 0.1 gives 0.05
        // per frame.
        glm::vec3 step = d * moveSpeed * (engine::Time::deltaTime() * kFrameRate);
        if (character && character->isActiveAndEnabled()) {
            character->move(step);
        } else {
            transform()->translate(step, engine::Space::World);
        }
        // With smooth at 6 and a frame of 1/30 s, a fifth of the remaining turn is taken. The
        // clamp keeps a long frame from turning past the target.
        float t = glm::clamp(smooth * engine::Time::deltaTime(), 0.0f, 1.0f);
        transform()->setRotation(glm::slerp(transform()->rotation(), lookAlong(d), t));
        moving = true;
    }
    SetMoveAniState(moving);
    PutBomb();
}

void PlayerController::LateUpdate() {
    // No gravity: the character always walks on the plane y = 0.
    playerPos = transform()->position();
    playerPos.y = 0;
    transform()->setPosition(playerPos);
}

void PlayerController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (!hit.gameObject || hit.gameObject->compareTag(GameLayers::GroundTag) || hit.hasRigidbody()) return;
    if (isMoving) SetMoveAniState(false);
}
