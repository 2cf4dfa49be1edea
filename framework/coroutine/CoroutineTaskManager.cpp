/*
 * Keeps a registry of executed tasks in which each task stores its own slot, so lookup and removal
 * need no search. Execute registers a task and starts it; recycling leads back through
 * CoroutineTask::OnRecycle to Remove, which leaves a null hole for Compact to close later. Loops
 * that recycle tasks therefore work on a separate list, since the registry changes under them.
 */
#include "framework/coroutine/CoroutineTaskManager.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "framework/coroutine/CoroutineTask.h"

namespace BaseFramework {

void CoroutineTaskManager::OnInit() {
    _unloaded = engine::SceneManager::addSceneUnloaded([this](engine::Scene&) { CheckAndRecycleTask(); });
}

void CoroutineTaskManager::Dispose() {
    // Returning a task calls Remove, which may compact the registry in mid-loop, so the loop runs
    // over a copy.
    auto tasks = _tasks;
    for (CoroutineTask* t : tasks)
        if (t && !t->isRecycled()) t->ReturnToPool();
    _tasks.clear();
    _holes = 0;
    // The callback captures this manager and must not outlive it.
    if (_unloaded) engine::SceneManager::removeCallback(_unloaded);
    _unloaded = 0;
    Singleton<CoroutineTaskManager>::Dispose();
}

CoroutineTask& CoroutineTaskManager::Execute(CoroutineTask& task) {
    // A task in the pool is nobody's to run; registering it would keep it in the registry.
    if (task.isRecycled()) return task;
    if (!task.behaviour.alive()) task.behaviour = CoroutineTaskExecutor::instance();
    if (!Contains(task)) {
        // The slot is the size before the push, which is the index the task is about to get.
        task.managerSlot = _tasks.size();
        _tasks.push_back(&task);
    }
    task.InternalExecute();
    return task;
}

void CoroutineTaskManager::CheckAndRecycleTask() {
    std::vector<CoroutineTask*> due;
    for (CoroutineTask* t : _tasks)
        if (t && t->ShouldRecycle() && !t->isRecycled()) due.push_back(t);
    for (CoroutineTask* t : due) {
        Log::I("CoroutineTaskManager", "Recycle coroutine task [{0}]", t->GetName());
        // Recycling normally unregisters the task already; the Remove after it then finds nothing
        // and does nothing.
        t->ReturnToPool();
        Remove(*t);
    }
}

void CoroutineTaskManager::CheckAndRecycleTask(CoroutineTask& task) {
    if (!task.ShouldRecycle() || task.isRecycled()) return;
    Log::I("CoroutineTaskManager", "Recycle coroutine task [{0}]", task.GetName());
    task.ReturnToPool();
    Remove(task);
}

void CoroutineTaskManager::Remove(CoroutineTask& task) {
    if (!Contains(task)) return;
    _tasks[task.managerSlot] = nullptr;
    task.managerSlot = CoroutineTask::kNotRegistered;
    // With 5 slots, the second removal leaves the holes (4 > 5 fails) and the third closes them (6
    // > 5).
    if (++_holes * 2 > _tasks.size()) Compact();
}

// kNotRegistered is the largest size_t, so it fails the range test. Comparing the pointer as well
// rejects a stale slot number that now belongs to another task or to a hole.
bool CoroutineTaskManager::Contains(const CoroutineTask& task) const {
    return task.managerSlot < _tasks.size() && _tasks[task.managerSlot] == &task;
}

// Callers see no holes at the time of the call, but the reference is to the live list, and a later
// Remove can put nulls into it.
const std::vector<CoroutineTask*>& CoroutineTaskManager::Tasks() const {
    if (_holes > 0) Compact();
    return _tasks;
}

// Order is kept, and the write index never passes the read position, so packing in place loses
// nothing: [A, null, C] becomes [A, C] and C's slot goes from 2 to 1.
void CoroutineTaskManager::Compact() const {
    std::size_t kept = 0;
    for (CoroutineTask* t : _tasks) {
        if (!t) continue;
        t->managerSlot = kept;
        _tasks[kept++] = t;
    }
    _tasks.resize(kept);
    _holes = 0;
}

namespace TaskHelper {
void CheckAndRecycle() {
    CoroutineTaskManager::instance()->CheckAndRecycleTask();
}
void CheckAndRecycle(CoroutineTask& task) {
    CoroutineTaskManager::instance()->CheckAndRecycleTask(task);
}
}  // namespace TaskHelper

}  // namespace BaseFramework
