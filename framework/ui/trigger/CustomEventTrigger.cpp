/*
 * Relays interface events to the function stored for each kind, skipping empty ones. Press and
 * release first record the time and the held state, so a callback already sees the new values. The
 * click handler then judges the press by those two times, and derived triggers build on the same
 * state.
 */
#include "framework/ui/trigger/CustomEventTrigger.h"

#include "engine/core/Time.h"
#include "framework/ui/trigger/Gestures.h"

namespace BaseFramework::UI {

namespace {

// One template serves the pointer, base and axis callbacks. The data goes by reference, so a
// callback's changes to it reach the sender.
template <class F, class D>
void call(const F& f, D& data) {
    if (f) f(data);
}
}  // namespace

float CustomEventTrigger::Now() {
    // Narrowing to float rounds the time, which is one reason comparisons add kGestureTimeSlack.
    return static_cast<float>(engine::Time::time());
}

engine::ui::RectTransform* CustomEventTrigger::rectTransform() {
    // Looked up again whenever the reference is empty, so this also works before Awake(). The
    // result can be null, and callers check it.
    if (!_rectTransform) _rectTransform = engine::ui::RectTransform::of(gameObject());
    return _rectTransform.get();
}

void CustomEventTrigger::Awake() {
    _rectTransform = engine::ui::RectTransform::of(gameObject());
}

void CustomEventTrigger::onPointerDown(engine::ui::PointerEventData& data) {
    pointDownTime_ = Now();
    isPress_ = true;
    call(callbacks.onPointerDown, data);
}

void CustomEventTrigger::onPointerUp(engine::ui::PointerEventData& data) {
    pointUpTime_ = Now();
    isPress_ = false;
    call(callbacks.onPointerUp, data);
}

void CustomEventTrigger::onPointerClick(engine::ui::PointerEventData& data) {
    // Relies on the release being handled before the click; otherwise pointUpTime_ would belong to
    // an earlier press. Down at 1.0 and up at 1.15 passes, up at 1.3 is dropped. Anything hooked
    // to the click callback, such as multi-click counting, never sees the dropped ones.
    if (pointUpTime_ - pointDownTime_ > POINT_CLICK_TIME + kGestureTimeSlack) return;
    call(callbacks.onPointerClick, data);
}

void CustomEventTrigger::onBeginDrag(engine::ui::PointerEventData& d) {
    call(callbacks.onBeginDrag, d);
}
void CustomEventTrigger::onCancel(engine::ui::BaseEventData& d) {
    call(callbacks.onCancel, d);
}
void CustomEventTrigger::onDeselect(engine::ui::BaseEventData& d) {
    call(callbacks.onDeselect, d);
}
void CustomEventTrigger::onDrag(engine::ui::PointerEventData& d) {
    call(callbacks.onDrag, d);
}
void CustomEventTrigger::onDrop(engine::ui::PointerEventData& d) {
    call(callbacks.onDrop, d);
}
void CustomEventTrigger::onEndDrag(engine::ui::PointerEventData& d) {
    call(callbacks.onEndDrag, d);
}
void CustomEventTrigger::onInitializePotentialDrag(engine::ui::PointerEventData& d) {
    call(callbacks.onInitializePotentialDrag, d);
}
void CustomEventTrigger::onMove(engine::ui::AxisEventData& d) {
    call(callbacks.onMove, d);
}
void CustomEventTrigger::onPointerEnter(engine::ui::PointerEventData& d) {
    call(callbacks.onPointerEnter, d);
}
void CustomEventTrigger::onPointerExit(engine::ui::PointerEventData& d) {
    call(callbacks.onPointerExit, d);
}
void CustomEventTrigger::onScroll(engine::ui::PointerEventData& d) {
    call(callbacks.onScroll, d);
}
void CustomEventTrigger::onSelect(engine::ui::BaseEventData& d) {
    call(callbacks.onSelect, d);
}
void CustomEventTrigger::onSubmit(engine::ui::BaseEventData& d) {
    call(callbacks.onSubmit, d);
}
void CustomEventTrigger::onUpdateSelected(engine::ui::BaseEventData& d) {
    call(callbacks.onUpdateSelected, d);
}

}  // namespace BaseFramework::UI
