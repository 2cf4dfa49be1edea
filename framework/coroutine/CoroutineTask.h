#pragma once
// A chain of waits and actions that runs as one step sequence on a host component:
//   CoroutineTaskExtension::Delay(bomb, 3.0f).Do([=] { bomb->Explode(); }).Execute();
// Actions before the first wait run inside Execute; each Delay(...) is one suspension point.
// The chain stops silently when its host is destroyed or deactivated (no finish, no recycling:
// the manager's check recycles it when a scene is unloaded). A task without a live host runs on
// CoroutineTaskExecutor. Tasks and their steps are pooled; they are never freed.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "framework/coroutine/CoroutineTaskStream.h"
#include "framework/task/Task.h"

namespace BaseFramework {

class CoroutineTask : public Task<CoroutineTask> {
  public:
    using Task<CoroutineTask>::Do;
    using Task<CoroutineTask>::OnRecycle;
    using Condition = std::function<bool()>;

    // waits (one step each)
    // Each value in turn: that many seconds of game time, or one frame for 0 or less; none: one frame.
    CoroutineTask& Delay(std::initializer_list<float> seconds);
    CoroutineTask& Delay(const std::vector<float>& seconds);
    CoroutineTask& Delay(float seconds);
    CoroutineTask& Delay() { return Delay(std::vector<float>{}); }
    // Nested step sequences run to their ends in turn (a null factory waits one frame).
    CoroutineTask& Delay(std::vector<CoroutineTaskStream::Enumerator> enumerators);
    // Engine wait instructions (asynchronous operations) in turn; a null one waits one frame.
    CoroutineTask& Delay(std::vector<std::shared_ptr<engine::AsyncOperation>> instructions);
    // Until the condition is true, checked once per frame.
    CoroutineTask& Delay(Condition condition);

    CoroutineTask& SetMin(float seconds) {
        min = seconds;
        return *this;
    }
    float GetMin() const { return min; }
    CoroutineTask& SetBehaviour(engine::Component* host) {
        behaviour = host;
        return *this;
    }
    engine::Component* GetBehaviour() const { return behaviour.get(); }
    engine::SequenceHandle GetCoroutine() const { return coroutine; }
    const std::vector<CoroutineTaskStream*>& GetStreams() const { return streams; }

    // The host is gone, or its object is not active in the hierarchy.
    bool ShouldRecycle() const;

    // Runs the task's use on its host (called by CoroutineTaskManager::Execute).
    void InternalExecute();

    void OnRecycle() override;

    engine::Ref<engine::Component> behaviour;
    engine::SequenceHandle coroutine = 0;
    std::vector<CoroutineTaskStream*> streams;
    float min = 0;
    // Where CoroutineTaskManager keeps it (kNotRegistered when it does not).
    static constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);
    std::size_t managerSlot = kNotRegistered;

  protected:
    CoroutineTask& ExecuteInternal() override;
    // Do(...) appends one action step per action, in order.
    void AddDo(Action action) override;

  private:
    CoroutineTask& AddWait(CoroutineTaskStream::Enumerator enumerator);
    static engine::Sequence Run(CoroutineTask* task, std::uint64_t use);
};

}  // namespace BaseFramework
