/*
 * A press starts a timed routine whose handle is co, and isNormalClick carries the outcome to the
 * release. Each long-press step clears that flag, so the release reports a click only when no step
 * ran, then sets it again for the next press. Kill is the common way to stop the routine.
 */
#include "framework/ui/widget/ButtonLongPress.h"

#include <algorithm>

namespace BaseFramework::UI {

ButtonLongPress::ButtonLongPress(const ButtonLongPress& other)
    : TemplateComponent(other),
      holdTime(other.holdTime),
      isRepeat(other.isRepeat),
      acc(other.acc),
      repeatRate(other.repeatRate),
      minRate(other.minRate),
      factor(other.factor),
      rate(other.rate) {}

void ButtonLongPress::onPointerDown(engine::ui::PointerEventData&) {
    if (onPointerDownCallback) onPointerDownCallback();
    rate = repeatRate;
    Kill();  // one pending step or routine per press
    co = startSequence(isRepeat ? StartLoop() : DelayedStep());
}

void ButtonLongPress::onPointerUp(engine::ui::PointerEventData&) {
    if (onPointerUpCallback) onPointerUpCallback();
    if (isNormalClick && onLongPress) onLongPress(gameObject(), true);
    // Set again only after the test above has read it.
    isNormalClick = true;
    Kill();
}

void ButtonLongPress::onPointerExit(engine::ui::PointerEventData&) {
    Kill();
}

void ButtonLongPress::Kill() {
    if (co == 0) return;
    stopSequence(co);
    co = 0;
}

void ButtonLongPress::OnLongPress() {
    isNormalClick = false;
    if (onLongPress) onLongPress(gameObject(), false);
}

engine::Sequence ButtonLongPress::DelayedStep() {
    co_await engine::wait::Seconds{holdTime};
    // The handle is dropped before the callback runs, so a Kill from inside it does not stop this
    // very routine.
    co = 0;
    OnLongPress();
}

engine::Sequence ButtonLongPress::StartLoop() {
    co_await engine::wait::Seconds{holdTime};
    for (;;) {
        OnLongPress();
        // Shortened before the wait, so with the defaults the first gap is already 0.18 s, then
        // 0.16 s, down to minRate.
        if (acc) rate = std::max(minRate, rate - factor);
        // A zero interval still waits one frame.
        co_await engine::wait::Seconds{rate};
    }
}

}  // namespace BaseFramework::UI
