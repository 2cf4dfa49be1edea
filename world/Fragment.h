#pragma once
// One piece of a building. When it breaks off it is blown away from the building root (its
// grandparent), falls after 0.4 s, and a second later flies to the character on "ON_UPDATE",
// shrinking as it goes; on arrival it credits one unit of the building's mineral and hides.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

class BuildingGo;

class Fragment : public engine::ComponentBase<Fragment> {
  public:
    static constexpr float kBlastForce = 6.0f;
    static constexpr float kBlastRadius = 6.0f;
    static constexpr float kFallAfter = 0.4f;
    static constexpr float kFlyAfter = 1.0f;
    static constexpr float kArriveDistance = 0.5f;
    static constexpr float kFlySpeed = 12.0f;
    static constexpr float kFlyScale = 0.3f;
    static constexpr float kShrinkRate = 10.0f;

    bool isMove = false;
    bool isSeparate = false;
    engine::Ref<engine::Rigidbody> rdBody;
    engine::Ref<engine::BoxCollider> coll;
    engine::Ref<BuildingGo> host;

    static void RegisterTemplateFields();

    // Breaks the piece off; a second call does nothing. `point` plays no part.
    void Separate(BuildingGo* building, const glm::vec3& point);
    // The per-frame flight, on "ON_UPDATE" while the piece flies.
    void OnUpdate();

  private:
    void StartFlying();
    void StopFlying();
};
