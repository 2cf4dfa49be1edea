#pragma once
// The tutorial's arrow above the character: every frame, after all movement, it turns about its
// z axis to point from the character towards targetPos; (0, 0, 0) means no target and leaves it
// as it was. Made by the player loader from "Character/PlayerGuideHud" while the tutorial runs.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/template/TemplateComponent.h"

class PlayerGuideHud : public engine::TemplateComponent<PlayerGuideHud> {
  public:
    // The live arrow, or null.
    static PlayerGuideHud* Instance() { return _instance.get(); }

    engine::Ref<engine::Transform> arrow;
    glm::vec3 selfPos{0.0f};
    glm::vec3 targetPos{0.0f};

    void SetTargetPos(const glm::vec3& pos) { targetPos = pos; }
    // After every arrival of the character in a scene: at step 3, set up the sales-center step.
    void OnSceneChanged();
    // The z angle (degrees) that points from `from` towards `to` (the arrow's rule).
    // None when the two points coincide.
    static std::optional<float> AngleTowards(const glm::vec3& from, const glm::vec3& to);
    // Where the arrow stands: the character's position, set by the world each frame it moves.
    static glm::vec3 CharacterPosition();

    static void RegisterTemplateFields();

  protected:
    // Points from where the character stands after this frame's move.
    int updateOrder() const override { return engine::update_order::kOnScreen; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    engine::Transform* Arrow() const;

    static inline engine::Ref<PlayerGuideHud> _instance;
};
