#pragma once
// The follow camera: glides towards the character's position plus `offset` after every frame's
// updates, or jumps there with SetCameraPos (after the character is made and after every journey).

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class CameraController : public engine::ComponentBase<CameraController> {
  public:
    static inline engine::Ref<CameraController> Instance;
    static constexpr const char* kTemplatePath = "Character/MainCamera";

    glm::vec3 offset{0.0f, 6.0f, -6.0f};

    void SetCameraPos();
    // The controller on the scene's main camera, added with the template's settings
    // ("Character/MainCamera") when the camera has none yet.
    static CameraController* Ensure();

    // After the character has moved and been put back on the ground in this frame.
    int updateOrder() const override { return engine::update_order::kFollowers; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void RegisterTemplateFields();

  private:
    // Looks back along the offset, so the view angle follows the offset alone.
    void Aim();
};
