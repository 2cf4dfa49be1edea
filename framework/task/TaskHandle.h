#pragma once
// A safe way to keep a pooled task: the handle remembers which use of the task it was taken from.
// Once that use ends (the task finished, was cancelled, or was recycled by someone else, for one
// the coroutine manager at a scene change) the handle reads as empty, so the holder can never act
// on the task after the pool handed it to its next user.
//
//   TaskHandle<CoroutineTask> task = CoroutineTaskExtension::Delay(this, 3.0f).Do(f).Execute();
//   task.Release();  // back to the pool only if it is still ours

#include <cstddef>
#include <cstdint>

namespace BaseFramework {

template <class T>
class TaskHandle {
  public:
    TaskHandle() = default;
    TaskHandle(std::nullptr_t) {}
    TaskHandle(T& task) : task_(&task), use_(task.UseNumber()) {}
    TaskHandle& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    // The task while it is still in the use this handle was taken from; null afterwards.
    T* get() const {
        if (!task_ || task_->isRecycled() || task_->UseNumber() != use_) return nullptr;
        return task_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

    // Gives the task back to its pool if it is still ours; forgets it either way.
    void Release() {
        if (T* task = get()) task->ReturnToPool();
        reset();
    }
    void reset() { task_ = nullptr; }

  private:
    T* task_ = nullptr;
    std::uint64_t use_ = 0;
};

}  // namespace BaseFramework
