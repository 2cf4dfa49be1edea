/*
 * Polls the press every frame; resetting also restarts its timing, so a held press waits the full
 * time again.
 */
#include "framework/ui/trigger/LongPressEventTrigger.h"

namespace BaseFramework::UI {

void LongPressEventTrigger::ResetFinish() {
    longPress._isPressFinish = false;
    pointDownTime_ = Now();
}

void LongPressEventTrigger::Update() {
    longPress.Tick(isPress(), pointDownTime_, Now());
}

}  // namespace BaseFramework::UI
