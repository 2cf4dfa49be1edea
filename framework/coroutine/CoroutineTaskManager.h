#pragma once
// Keeps the executed coroutine tasks until they are recycled, and, whenever a scene is unloaded,
// recycles every task whose host is gone or inactive (logged "Recycle coroutine task [name]").

#include <vector>

#include "engine/core/Scene.h"
#include "framework/core/MonoSingleton.h"
#include "framework/core/Singleton.h"

namespace BaseFramework {

class CoroutineTask;

class CoroutineTaskManager : public Singleton<CoroutineTaskManager> {
  public:
    CoroutineTask& Execute(CoroutineTask& task);
    void CheckAndRecycleTask();
    void CheckAndRecycleTask(CoroutineTask& task);
    void Remove(CoroutineTask& task);
    bool Contains(const CoroutineTask& task) const;
    // The registered tasks in the order they were executed.
    const std::vector<CoroutineTask*>& Tasks() const;

    void OnInit() override;
    void Dispose() override;

  private:
    void Compact() const;

    // A removed task leaves a hole (each task knows its slot), so that removing one of thousands
    // costs no search or shift; the holes are closed once they are half the list.
    mutable std::vector<CoroutineTask*> _tasks;
    mutable std::size_t _holes = 0;
    engine::SceneCallbackId _unloaded = 0;
};

// The persistent host of tasks that have none of their own.
class CoroutineTaskExecutor : public MonoSingleton<CoroutineTaskExecutor> {};

namespace TaskHelper {
void CheckAndRecycle();
void CheckAndRecycle(CoroutineTask& task);
}  // namespace TaskHelper

}  // namespace BaseFramework
