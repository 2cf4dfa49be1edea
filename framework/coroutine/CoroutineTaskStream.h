#pragma once
// One step of a coroutine task: a wait (a step sequence made when the step is reached; none waits
// one frame) or an action (none does nothing). Pooled with the task that holds it.

#include <functional>

#include "engine/core/Sequence.h"
#include "framework/pool/SimpleRecycleItem.h"

namespace BaseFramework {

class CoroutineTaskStream : public SimpleRecycleItem<CoroutineTaskStream> {
  public:
    enum class StreamType { Wait = 0, Action = 1 };
    using Enumerator = std::function<engine::Sequence()>;
    using Action = std::function<void()>;
    using SimpleRecycleItem<CoroutineTaskStream>::OnRecycle;

    StreamType streamType = StreamType::Wait;
    Enumerator enumerator;
    Action action;
    // A plain wait of `seconds` (see SetSeconds): the task's run awaits it in place, without
    // starting a nested sequence for it.
    bool timed = false;
    float seconds = 0;

    CoroutineTaskStream& Set(Enumerator e) {
        streamType = StreamType::Wait;
        enumerator = std::move(e);
        timed = false;
        return *this;
    }
    // A wait of `s` seconds; `same` is that wait as an enumerator, for readers of the step.
    CoroutineTaskStream& SetSeconds(float s, Enumerator same) {
        Set(std::move(same));
        timed = true;
        seconds = s;
        return *this;
    }
    CoroutineTaskStream& Set(Action a) {
        streamType = StreamType::Action;
        action = std::move(a);
        return *this;
    }

    void OnRecycle() override {
        SimpleRecycleItem<CoroutineTaskStream>::OnRecycle();
        enumerator = nullptr;
        action = nullptr;
        timed = false;
    }
};

}  // namespace BaseFramework
