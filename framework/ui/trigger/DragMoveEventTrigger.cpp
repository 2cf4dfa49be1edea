/*
 * Moves the element in world space during a drag, after passing each event to the base class's
 * callbacks. onBeginDrag() stores the gap to the finger, onDrag() subtracts it and hands the
 * target to the virtual MoveTo(), where a subclass can restrict it.
 */
#include "framework/ui/trigger/DragMoveEventTrigger.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransformUtility.h"

namespace BaseFramework::UI {

void DragMoveEventTrigger::Start() {
    originPos = transform()->position();
}

void DragMoveEventTrigger::RefreshOriginPos() {
    originPos = transform()->position();
}

void DragMoveEventTrigger::Return2OriginPos() {
    transform()->setPosition(originPos);
}

engine::Tween& DragMoveEventTrigger::Return2OriginPos(float duration) {
    return engine::tween::move(transform(), originPos, duration);
}

bool DragMoveEventTrigger::PointerWorldPoint(const engine::ui::PointerEventData& data, glm::vec3& point) {
    engine::ui::RectTransform* rect = rectTransform();
    if (!rect) return false;
    return engine::ui::RectTransformUtility::screenPointToWorldPointInRectangle(rect, data.position, nullptr,
                                                                                point);
}

void DragMoveEventTrigger::onBeginDrag(engine::ui::PointerEventData& data) {
    CustomEventTrigger::onBeginDrag(data);
    glm::vec3 point;
    // Finger at x 120 and element at 100 give 20; a finger at 150 then puts the element at 130, so
    // it does not jump to the finger.
    if (PointerWorldPoint(data, point)) offset = point - transform()->position();
}

void DragMoveEventTrigger::onDrag(engine::ui::PointerEventData& data) {
    CustomEventTrigger::onDrag(data);
    glm::vec3 point;
    // Tested after the callback, which can therefore switch movement off for this very step.
    if (!enableDragMove_ || !PointerWorldPoint(data, point)) return;
    MoveTo(point - offset);
}

void DragMoveEventTrigger::MoveTo(const glm::vec3& aim) {
    transform()->setPosition(aim);
}

}  // namespace BaseFramework::UI
