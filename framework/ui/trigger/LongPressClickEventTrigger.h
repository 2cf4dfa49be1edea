/*
 * Combines two independent one-shot gestures on one trigger, sharing its press state and click
 * filter.
 */
#pragma once
// Long press and multi-click on one element (see LongPressEventTrigger and MultClickEventTrigger).

#include "framework/ui/trigger/CustomEventTrigger.h"
#include "framework/ui/trigger/Gestures.h"

namespace BaseFramework::UI {

class LongPressClickEventTrigger
    : public engine::TemplateComponent<LongPressClickEventTrigger, CustomEventTrigger> {
  public:
    LongPressClickEventTrigger() = default;
    // Only the tuning values are carried over. Listeners, queued clicks and finished flags start
    // fresh, in line with the base class, whose copy has no callbacks.
    LongPressClickEventTrigger(const LongPressClickEventTrigger& other) : TemplateComponent(other) {
        longPress.pressTriggerTime = other.longPress.pressTriggerTime;
        multClick._needClickCount = other.multClick._needClickCount;
        multClick._maxClickDeltaTime = other.multClick._maxClickDeltaTime;
    }

    LongPressGesture longPress;
    MultClickGesture multClick;
    engine::ui::UiEvent<>& onLongPress() { return longPress.onLongPress; }
    engine::ui::UiEvent<>& onMultClick() { return multClick.onMultClick; }
    // Arms both gestures again.
    void ResetFinish();

    // Hooks the click counting into this instance's own callbacks, so a copy needs its own Start()
    // before multi-clicks register.
    void Start() override;
    void Update() override;
};

}  // namespace BaseFramework::UI
