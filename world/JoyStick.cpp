/*
 * Turns touches or desktop input into one steering vector, m_Dir, refreshed in LateUpdate. A touch
 * that begins off the interface is remembered by its finger id and brings up the base under it.
 * While that finger moves or rests, its point is converted to the pad's local space, held within
 * m_DisLimit of the centre and reduced to a direction. Once it lifts, the stick hides and desktop
 * input steers again.
 */
#include "world/JoyStick.h"

#include "engine/input/Input.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "world/DesktopSteering.h"

void JoyStick::RegisterTemplateFields() {
    engine::ComponentRegistry::define<JoyStick>("JoyStick")
        .field("m_OnPad", &JoyStick::m_OnPad)
        .field("m_Bottom", &JoyStick::m_Bottom)
        .field("m_Stick", &JoyStick::m_Stick);
}

void JoyStick::remapReferences(const engine::ObjectRemap& remap) {
    m_OnPad = remap.remap(m_OnPad);
    m_Bottom = remap.remap(m_Bottom);
    m_Stick = remap.remap(m_Stick);
}

void JoyStick::Awake() {
    Instance = this;
}

void JoyStick::OnDestroy() {
    // Another stick may have registered itself since, so only the registered one clears the
    // reference.
    if (Instance.get() == this) Instance.reset();
}

void JoyStick::Start() {
    // Half the base's width is the knob's reach: a width of 200 gives 100. Without a base the
    // default of 1 stays.
    if (auto* rect = m_Bottom ? engine::ui::RectTransform::of(m_Bottom->gameObject()) : nullptr)
        m_DisLimit = rect->sizeDelta().x / 2;
}

bool JoyStick::IsControlled() const {
    // The id alone is not enough: when no touches are left, LateUpdate hides the pad but keeps the
    // last finger id.
    return m_MoveFingerId != -1 && m_OnPad && m_OnPad->activeSelf();
}

void JoyStick::LateUpdate() {
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    if (touches.empty()) {
        HideJoyStick();
        // Must follow the hiding, which zeroes m_Dir and would wipe the desktop direction.
        ApplyDesktopControl();
        return;
    }
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    for (const engine::Touch& touch : touches) {
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                // A touch on a button belongs to the button, not to the stick.
                if (events && events->isPointerOverGameObject(touch.fingerId)) break;
                // The latest finger to begin takes over the stick; an earlier one no longer
                // matches the id, so its moves and its lift are ignored.
                m_MoveFingerId = touch.fingerId;
                m_BeginPos = glm::vec3(touch.rawPosition, 0.0f);
                ShowJoyStick();
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                if (touch.fingerId == m_MoveFingerId) UpdateStickCenterPos(touch.position);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                if (touch.fingerId == m_MoveFingerId) {
                    HideJoyStick();
                    m_MoveFingerId = -1;
                }
                break;
        }
    }
    // Reached with fingers still down, for instance when they rest only on buttons, so the desktop
    // controls keep working then.
    if (!IsControlled()) ApplyDesktopControl();
}

void JoyStick::ShowJoyStick() {
    if (m_Bottom) m_Bottom->gameObject()->setActive(true);
    if (m_Stick) m_Stick->gameObject()->setActive(true);
    if (m_OnPad) m_OnPad->setActive(true);
    m_CenterPos = ConvertTouchPosToUIPos(glm::vec2(m_BeginPos));
    if (m_Bottom)
        if (auto* rect = engine::ui::RectTransform::of(m_Bottom->gameObject()))
            rect->setAnchoredPosition(m_CenterPos);
    PlaceKnob(m_CenterPos);
    m_Dir = glm::vec3(0.0f);
}

void JoyStick::HideJoyStick() {
    if (!m_OnPad || !m_OnPad->activeSelf()) return;
    m_OnPad->setActive(false);
    if (m_Bottom)
        if (auto* rect = engine::ui::RectTransform::of(m_Bottom->gameObject()))
            rect->setAnchoredPosition(glm::vec2(0.0f));
    PlaceKnob(glm::vec2(0.0f));
    m_Dir = glm::vec3(0.0f);
}

void JoyStick::UpdateStickCenterPos(glm::vec2 touch) {
    glm::vec2 p = ConvertTouchPosToUIPos(touch);
    glm::vec2 fromCenter = p - m_CenterPos;
    float distance = glm::length(fromCenter);
    // With the centre at (0, 0) and a limit of 100, a point at (300, 400) is 500 away and is
    // pulled back to (60, 80).
    if (distance > m_DisLimit) p = m_CenterPos + fromCenter / distance * m_DisLimit;
    PlaceKnob(p);
    glm::vec2 d = p - m_CenterPos;
    float len = glm::length(d);
    // Unit length, so a short pull steers as hard as a full one; (60, 80) gives (0.6, 0, 0.8). The
    // test avoids dividing by zero when the finger is exactly on the centre.
    m_Dir = len > 0 ? glm::vec3(d.x / len, 0.0f, d.y / len) : glm::vec3(0.0f);
}

glm::vec2 JoyStick::ConvertTouchPosToUIPos(glm::vec2 touchPosition) const {
    glm::vec2 local(0.0f);
    auto* pad = m_OnPad ? engine::ui::RectTransform::of(m_OnPad.get()) : nullptr;
    if (!pad) return local;
    engine::ui::RectTransformUtility::screenPointToLocalPointInRectangle(pad, touchPosition, nullptr, local);
    return local;
}

void JoyStick::PlaceKnob(glm::vec2 local) {
    if (!m_Stick) return;
    if (auto* rect = engine::ui::RectTransform::of(m_Stick->gameObject())) rect->setAnchoredPosition(local);
}

void JoyStick::ApplyDesktopControl() {
    m_Dir = DesktopSteering::Direction();
}
