#include "framework/task/RunableTask.h"

#include <cmath>
#include <exception>
#include <limits>
#include <system_error>

namespace BaseFramework {

namespace {
// The task whose worker runs on this thread, so disposing it from its own callback does not wait
// for itself.
thread_local const RunableTask* t_runningTask = nullptr;
}  // namespace

RunableTask::RunableTask() : _sync(std::make_shared<Sync>()) {}

RunableTask::~RunableTask() {
    StopWorkers();
}

RunableTask& RunableTask::Delay(float seconds) {
    _delayTime = seconds;
    return *this;
}

std::thread::id RunableTask::WorkerThread() const {
    std::lock_guard lock(_sync->mutex);
    return _sync->current;
}

bool RunableTask::WaitForWorkers(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_sync->mutex);
    return _sync->idle.wait_for(lock, timeout, [&] { return _sync->workers == 0; });
}

std::chrono::milliseconds RunableTask::SleepFor(float delaySeconds) {
    if (!(delaySeconds > 0)) return std::chrono::milliseconds(0);
    const float millis = delaySeconds * 1000.0f;
    constexpr float kMax = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    if (!(millis < kMax)) return std::chrono::milliseconds(std::numeric_limits<std::int32_t>::max());
    return std::chrono::milliseconds(static_cast<std::int64_t>(millis));
}

// running

RunableTask& RunableTask::ExecuteInternal() {
    if (Status() != TaskStatus::Unexecuted) return *this;
    const std::uint64_t use = CurrentUse();
    Start();
    // Holding the step lock until the worker is recorded keeps its finish (and the recycle that
    // clears the record) behind this point.
    std::lock_guard step(_sync->step);
    if (!StillRuns(use)) return *this;  // a start callback recycled the task
    {
        std::lock_guard lock(_sync->mutex);
        ++_sync->workers;
    }
    try {
        std::thread worker(RunWorker, this, _sync, use, SleepFor(_delayTime));
        {
            std::lock_guard lock(_sync->mutex);
            _sync->current = worker.get_id();
        }
        worker.detach();
    } catch (const std::system_error& e) {
        {
            std::lock_guard lock(_sync->mutex);
            --_sync->workers;
        }
        _sync->idle.notify_all();
        // The task stays Executing without a worker; its owner can still cancel it.
        Log::E("Task<" + FullTypeName<RunableTask>() + ">", "worker thread could not start: {0}", e.what());
    }
    return *this;
}

void RunableTask::RunWorker(RunableTask* task, std::shared_ptr<Sync> sync, std::uint64_t use,
                            std::chrono::milliseconds sleep) {
    t_runningTask = task;
    try {
        task->Work(use, sleep);
    } catch (const std::exception& e) {
        // A failed work is not reported as done: the task stays Executing for its owner to cancel.
        Log::E(e, nullptr);
    } catch (...) {
        engine::log::exception("unknown error in a RunableTask worker");
    }
    t_runningTask = nullptr;
    // From here on the task may be freed at any moment: touch only the shared part.
    {
        std::lock_guard lock(sync->mutex);
        --sync->workers;
    }
    sync->idle.notify_all();
}

void RunableTask::Work(std::uint64_t use, std::chrono::milliseconds sleep) {
    if (sleep.count() > 0) {
        std::unique_lock lock(_sync->mutex);
        _sync->wake.wait_for(lock, sleep, [&] { return !StillRuns(use); });
    }
    {
        std::lock_guard step(_sync->step);
        if (!StillRuns(use)) return;
        Do();
    }
    std::lock_guard step(_sync->step);
    if (!StillRuns(use)) return;
    Finish();
}

// stopping

bool RunableTask::TryBeginCancel() {
    std::lock_guard step(_sync->step);
    return Task::TryBeginCancel();
}

void RunableTask::DoCancel() {
    WakeWorkers();
    Task::DoCancel();
}

void RunableTask::OnRecycle() {
    Task::OnRecycle();
    {
        std::lock_guard lock(_sync->mutex);
        _sync->current = std::thread::id();
    }
    // The use has ended: a worker still asleep for it wakes up and leaves.
    _sync->wake.notify_all();
}

void RunableTask::Dispose() {
    StopWorkers();
}

void RunableTask::WakeWorkers() {
    // Taking the lock orders the status change before the sleeper's next look at it, so the
    // notification cannot fall between its check and its wait.
    { std::lock_guard lock(_sync->mutex); }
    _sync->wake.notify_all();
}

void RunableTask::StopWorkers() {
    {
        std::lock_guard step(_sync->step);
        EndUse();
    }
    WakeWorkers();
    const int self = t_runningTask == this ? 1 : 0;
    std::unique_lock lock(_sync->mutex);
    _sync->idle.wait(lock, [&] { return _sync->workers <= self; });
}

}  // namespace BaseFramework
