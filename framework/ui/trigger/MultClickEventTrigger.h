#pragma once
// Fires onMultClick once when _needClickCount accepted clicks (presses of at most 0.2 s) fall
// within _maxClickDeltaTime seconds, then stays off until ResetFinish().

#include "framework/ui/trigger/CustomEventTrigger.h"
#include "framework/ui/trigger/Gestures.h"

namespace BaseFramework::UI {

class MultClickEventTrigger : public engine::TemplateComponent<MultClickEventTrigger, CustomEventTrigger> {
  public:
    MultClickEventTrigger() = default;
    MultClickEventTrigger(const MultClickEventTrigger& other) : TemplateComponent(other) {
        multClick._needClickCount = other.multClick._needClickCount;
        multClick._maxClickDeltaTime = other.multClick._maxClickDeltaTime;
    }

    MultClickGesture multClick;
    engine::ui::UiEvent<>& onMultClick() { return multClick.onMultClick; }
    void ResetFinish() { multClick.Reset(); }

    // Counts after whatever click callback is already there.
    void Start() override;
};

}  // namespace BaseFramework::UI
