/*
 * Drives the long press from frame updates and the multi-click from accepted clicks.
 */
#include "framework/ui/trigger/LongPressClickEventTrigger.h"

namespace BaseFramework::UI {

void LongPressClickEventTrigger::ResetFinish() {
    longPress._isPressFinish = false;
    // Otherwise a press still held could fire again on the next Update().
    pointDownTime_ = Now();
    multClick.Reset();
}

void LongPressClickEventTrigger::Start() {
    engine::Ref<LongPressClickEventTrigger> self(this);
    // Appending keeps callbacks set before Start(); assigning the field later would drop the
    // counting.
    Append(callbacks.onPointerClick, [self](engine::ui::PointerEventData&) {
        if (self) self->multClick.Count(Now());
    });
}

void LongPressClickEventTrigger::Update() {
    longPress.Tick(isPress(), pointDownTime_, Now());
}

}  // namespace BaseFramework::UI
