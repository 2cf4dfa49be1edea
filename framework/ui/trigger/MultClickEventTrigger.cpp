/*
 * Each pointer click reaches the counter with its time, through a Ref tested before use.
 */
#include "framework/ui/trigger/MultClickEventTrigger.h"

namespace BaseFramework::UI {

void MultClickEventTrigger::Start() {
    engine::Ref<MultClickEventTrigger> self(this);
    Append(callbacks.onPointerClick, [self](engine::ui::PointerEventData&) {
        if (self) self->multClick.Count(Now());
    });
}

}  // namespace BaseFramework::UI
