#pragma once
// A task whose work runs on a worker thread of its own, after an optional delay. Start callbacks
// run on the thread that calls Execute; the do-callbacks, the finish callbacks and the automatic
// return to the pool run on the worker. The worker is detached, so it never keeps the process
// alive.
//
// Guarantees between the worker and the thread that cancels:
//  - Each step (do, finish, cancel) checks the status and acts under one lock, so a cancel either
//    comes before the do step (which then never runs), between do and finish (finish never runs)
//    or after the finish (the cancel fails with its warning). A cancel that meets a running
//    do-callback waits for it to end.
//  - Cancel wakes a sleeping worker, which then leaves without acting.
//  - A worker only acts on the use it was started for: a worker left over from a cancelled or
//    recycled use never touches a later use of the same object.
//  - The pool's lock makes the worker's return safe against the main thread taking a task.
// Callbacks must not be added while the worker runs. Destroying or disposing the task waits for
// its workers to leave.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/task/Task.h"

namespace BaseFramework {

class RunableTask : public Task<RunableTask> {
  public:
    RunableTask();
    ~RunableTask() override;
    RunableTask(const RunableTask&) = delete;
    RunableTask& operator=(const RunableTask&) = delete;

    // Seconds the worker waits before the work; kept when the task is recycled.
    RunableTask& Delay(float seconds);
    float DelayTime() const { return _delayTime; }

    // The worker of the current use; a default id when there is none.
    std::thread::id WorkerThread() const;
    // Waits until no worker of this task is alive (one left from a cancelled use included).
    bool WaitForWorkers(std::chrono::milliseconds timeout) const;

    // How long the worker sleeps for a delay: seconds × 1000 milliseconds, truncated; nothing for
    // zero, negative or NaN delays, and at most what a 32-bit millisecond count holds.
    static std::chrono::milliseconds SleepFor(float delaySeconds);

    // pool hooks
    using Task::OnRecycle;
    void OnRecycle() override;

  protected:
    RunableTask& ExecuteInternal() override;
    bool TryBeginCancel() override;
    void DoCancel() override;
    void Dispose() override;

  private:
    struct Sync {
        std::recursive_mutex step;  // one step at a time: start of the worker, do, finish, cancel
        std::mutex mutex;           // guards workers and current; the worker sleeps on it
        std::condition_variable wake;
        std::condition_variable idle;
        int workers = 0;
        std::thread::id current;
    };

    static void RunWorker(RunableTask* task, std::shared_ptr<Sync> sync, std::uint64_t use,
                          std::chrono::milliseconds sleep);
    void Work(std::uint64_t use, std::chrono::milliseconds sleep);
    void WakeWorkers();
    void StopWorkers();

    float _delayTime = 0;
    // Shared with the workers, so the last one can say it left even if the task is gone by then.
    std::shared_ptr<Sync> _sync;
};

}  // namespace BaseFramework
