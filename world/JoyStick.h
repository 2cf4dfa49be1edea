#pragma once
// The floating joystick: a finger that touches the screen outside the interface puts the stick's
// base under it, and dragging steers; m_Dir is the unit direction on x and z, or zero. Without a
// finger on the stick, the keyboard (W A S D, arrows) and a game controller's left stick steer the
// same way; a touch takes over at once.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class JoyStick : public engine::ComponentBase<JoyStick> {
  public:
    static inline engine::Ref<JoyStick> Instance;

    // set on the template
    engine::Ref<engine::SceneObject> m_OnPad;
    engine::Ref<engine::ui::Image> m_Bottom;
    engine::Ref<engine::ui::Image> m_Stick;

    glm::vec3 m_BeginPos{0.0f};
    glm::vec2 m_CenterPos{0.0f};
    glm::vec3 m_Dir{0.0f};
    float m_DisLimit = 1.0f;
    int m_MoveFingerId = -1;

    // True while a finger holds the stick.
    bool IsControlled() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void remapReferences(const engine::ObjectRemap& remap) override;

    static void RegisterTemplateFields();

  private:
    void ShowJoyStick();
    void HideJoyStick();
    void UpdateStickCenterPos(glm::vec2 touch);
    glm::vec2 ConvertTouchPosToUIPos(glm::vec2 touchPosition) const;
    void ApplyDesktopControl();
    void PlaceKnob(glm::vec2 local);
};
