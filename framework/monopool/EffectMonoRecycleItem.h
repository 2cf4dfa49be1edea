#pragma once
// Base of pooled effects that end by themselves: each time the object is enabled it schedules
// its own return to the pool `showTime` seconds later, as a coroutine task hosted on itself.
//   class Spark : public BaseFramework::EffectMonoRecycleItem<Spark> {};   // showTime on the template
//
// Deactivating the object earlier stops that task with it; the task is then returned to its pool
// at once, so early-hidden effects leave no stopped tasks waiting in the task registry.

#include "framework/coroutine/CoroutineTask.h"
#include "framework/coroutine/CoroutineTaskExtension.h"
#include "framework/monopool/MonoRecycleItem.h"

namespace BaseFramework {

template <class T>
class EffectMonoRecycleItem : public MonoRecycleItem<T> {
  public:
    EffectMonoRecycleItem() = default;
    // A copy has the template's showTime and no task of its own.
    EffectMonoRecycleItem(const EffectMonoRecycleItem& other)
        : MonoRecycleItem<T>(other), showTime(other.showTime) {}

    // Seconds between being enabled and returning to the pool.
    float showTime = 0;

    void OnEnable() override {
        DropReturnTask();
        CoroutineTask& task = CoroutineTaskExtension::Delay(this, showTime);
        engine::Ref<EffectMonoRecycleItem> self(this);
        task.OnRecycle([self] {
            if (self) self->_returnTask = nullptr;
        });
        _returnTask = &task;
        task.Do([self] {
            if (self) self->ReturnToPool();
        });
        task.Execute();
    }

    void OnDisable() override { DropReturnTask(); }

    // The pending return, null when none is scheduled (for tests and diagnostics).
    const CoroutineTask* ReturnTask() const { return _returnTask; }

  private:
    void DropReturnTask() {
        CoroutineTask* task = _returnTask;
        _returnTask = nullptr;
        if (task && !task->isRecycled()) task->ReturnToPool();
    }

    CoroutineTask* _returnTask = nullptr;
};

}  // namespace BaseFramework
