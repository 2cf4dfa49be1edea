#include "framework/ui/UiComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "framework/ui/dialog/DialogRoot.h"
#include "framework/ui/trigger/LimitDragMoveEventTrigger.h"
#include "framework/ui/trigger/LongPressClickEventTrigger.h"
#include "framework/ui/trigger/LongPressEventTrigger.h"
#include "framework/ui/trigger/MultClickEventTrigger.h"

namespace BaseFramework::UI {

void RegisterUiComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    using engine::ComponentRegistry;
    ComponentRegistry::define<DialogRoot>("DialogRoot");

    // pointer triggers
    ComponentRegistry::define<CustomEventTrigger>("CustomEventTrigger");
    ComponentRegistry::define<DragMoveEventTrigger>("DragMoveEventTrigger")
        .property<bool>("enableDragMove", &DragMoveEventTrigger::enableDragMove, &DragMoveEventTrigger::setEnableDragMove);
    ComponentRegistry::define<LimitDragMoveEventTrigger>("LimitDragMoveEventTrigger")
        .property<bool>("enableDragMove", &LimitDragMoveEventTrigger::enableDragMove,
                        &LimitDragMoveEventTrigger::setEnableDragMove)
        .field("freezeX", &LimitDragMoveEventTrigger::freezeX)
        .field("freezeY", &LimitDragMoveEventTrigger::freezeY)
        .field("barrierX", &LimitDragMoveEventTrigger::barrierX)
        .field("barrierY", &LimitDragMoveEventTrigger::barrierY)
        .field("isLocalBarrier", &LimitDragMoveEventTrigger::isLocalBarrier);
    ComponentRegistry::define<LongPressEventTrigger>("LongPressEventTrigger")
        .property<float>(
            "pressTriggerTime", [](const LongPressEventTrigger& t) { return t.longPress.pressTriggerTime; },
            [](LongPressEventTrigger& t, float v) { t.longPress.pressTriggerTime = v; });
    ComponentRegistry::define<MultClickEventTrigger>("MultClickEventTrigger")
        .property<int>(
            "needClickCount", [](const MultClickEventTrigger& t) { return t.multClick._needClickCount; },
            [](MultClickEventTrigger& t, int v) { t.multClick._needClickCount = v; })
        .property<int>(
            "maxClickDeltaTime", [](const MultClickEventTrigger& t) { return t.multClick._maxClickDeltaTime; },
            [](MultClickEventTrigger& t, int v) { t.multClick._maxClickDeltaTime = v; });
    ComponentRegistry::define<LongPressClickEventTrigger>("LongPressClickEventTrigger")
        .property<float>(
            "pressTriggerTime", [](const LongPressClickEventTrigger& t) { return t.longPress.pressTriggerTime; },
            [](LongPressClickEventTrigger& t, float v) { t.longPress.pressTriggerTime = v; })
        .property<int>(
            "needClickCount", [](const LongPressClickEventTrigger& t) { return t.multClick._needClickCount; },
            [](LongPressClickEventTrigger& t, int v) { t.multClick._needClickCount = v; })
        .property<int>(
            "maxClickDeltaTime", [](const LongPressClickEventTrigger& t) { return t.multClick._maxClickDeltaTime; },
            [](LongPressClickEventTrigger& t, int v) { t.multClick._maxClickDeltaTime = v; });
}

}  // namespace BaseFramework::UI
