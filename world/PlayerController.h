#pragma once
// The player's character: walks where the stick points, turns smoothly towards it, stays on the
// ground plane, and bombs the nearest building by itself whenever a charge is ready and the
// minimum interval has passed. Others read the character's position through Instance.

#include <deque>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"

namespace engine {
class Animator;
class CharacterController;
class Collider;
}  // namespace engine

class PlayerController : public engine::ComponentBase<PlayerController> {
  public:
    static inline engine::Ref<PlayerController> Instance;

    // set on the template
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CharacterController> character;
    float moveSpeed = 1.0f;  // distance per frame with the stick deflected
    float smooth = 1.0f;     // share of the remaining turn taken per second
    float detectDistance = 1.0f;
    float putIntervalTime = 0.8f;

    // state
    double lastPutTime = 0;
    bool availableMove = true;
    bool isMoving = false;
    engine::LayerMask detectLayerMask;
    glm::vec3 putPos{0.0f};
    glm::vec3 playerPos{0.0f};
    std::deque<engine::Ref<engine::Collider>> putedBomb;
    engine::Ref<engine::Collider> targetCollider;

    void SetMoveState(bool state);
    // A bomb placed by PutBomb has exploded: the oldest bombed building may be bombed again.
    void OnBombDestory();
    void SetMoveAniState(bool state);
    bool CanPutBomb();
    void PutBomb();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
    void OnDestroy() override;
    void remapReferences(const engine::ObjectRemap& remap) override;

    static void RegisterTemplateFields();
};
