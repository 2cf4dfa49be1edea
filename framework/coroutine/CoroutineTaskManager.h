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
    const std::vector<CoroutineTask*>& Tasks() const { return _tasks; }

    void OnInit() override;
    void Dispose() override;

  private:
    std::vector<CoroutineTask*> _tasks;
    engine::SceneCallbackId _unloaded = 0;
};

// The persistent host of tasks that have none of their own.
class CoroutineTaskExecutor : public MonoSingleton<CoroutineTaskExecutor> {};

namespace TaskHelper {
void CheckAndRecycle();
void CheckAndRecycle(CoroutineTask& task);
}  // namespace TaskHelper

}  // namespace BaseFramework
