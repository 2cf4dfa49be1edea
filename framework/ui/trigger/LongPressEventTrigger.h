#pragma once
// Fires onLongPress once when its element has been held for pressTriggerTime seconds, then stays
// off (for later presses too) until ResetFinish().

#include "framework/ui/trigger/CustomEventTrigger.h"
#include "framework/ui/trigger/Gestures.h"

namespace BaseFramework::UI {

class LongPressEventTrigger : public engine::TemplateComponent<LongPressEventTrigger, CustomEventTrigger> {
  public:
    LongPressEventTrigger() = default;
    LongPressEventTrigger(const LongPressEventTrigger& other) : TemplateComponent(other) {
        longPress.pressTriggerTime = other.longPress.pressTriggerTime;
    }

    LongPressGesture longPress;
    engine::ui::UiEvent<>& onLongPress() { return longPress.onLongPress; }
    // Arms the gesture again; a press still held counts from now.
    void ResetFinish();

    void Update() override;
};

}  // namespace BaseFramework::UI
