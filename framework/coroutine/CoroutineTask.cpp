/*
 * Builds a chain of pooled steps and plays it as one sequence on a host component. The Delay
 * overloads and Do append steps; executing goes through CoroutineTaskManager, which registers the
 * task, gives it a host if it has no live one and calls InternalExecute, which starts Run. Run
 * walks the steps in order, holds the task to its minimum time and finishes it. Because task
 * objects are reused, a use number taken before the start tells Run after each step whether the
 * task is still its own.
 */
#include "framework/coroutine/CoroutineTask.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "framework/coroutine/CoroutineTaskManager.h"
#include "framework/pool/PoolHelper.h"

namespace BaseFramework {
namespace {

// The list is taken by value so that it lives in the sequence's own frame across the waits. {0.5,
// 0, 1} waits half a second, then one frame, then a second.
engine::Sequence waitSeconds(std::vector<float> seconds) {
    if (seconds.empty()) co_await engine::wait::NextFrame{};
    for (float s : seconds) {
        if (s > 0)
            co_await engine::wait::Seconds{s};
        else
            co_await engine::wait::NextFrame{};
    }
}

// One wait needs no list: a step that captures only its seconds is held without an allocation.
engine::Sequence waitOnce(float seconds) {
    if (seconds > 0)
        co_await engine::wait::Seconds{seconds};
    else
        co_await engine::wait::NextFrame{};
}

engine::Sequence waitNested(std::vector<CoroutineTaskStream::Enumerator> enumerators) {
    if (enumerators.empty()) co_await engine::wait::NextFrame{};
    for (auto& make : enumerators) {
        if (make)
            co_await make();
        else
            co_await engine::wait::NextFrame{};
    }
}

engine::Sequence waitOperations(std::vector<std::shared_ptr<engine::AsyncOperation>> ops) {
    if (ops.empty()) co_await engine::wait::NextFrame{};
    for (auto& op : ops) {
        if (op)
            co_await op;
        else
            co_await engine::wait::NextFrame{};
    }
}

engine::Sequence waitCondition(std::function<bool()> condition) {
    co_await engine::wait::Until{std::move(condition)};
}

}  // namespace

CoroutineTask& CoroutineTask::AddWait(CoroutineTaskStream::Enumerator enumerator) {
    // When the pool gives no step, this wait is dropped and the chain goes on without it.
    CoroutineTaskStream* stream = PoolHelper::PopSimple<CoroutineTaskStream>();
    if (!stream) return *this;
    stream->Set(std::move(enumerator));
    streams.push_back(stream);
    return *this;
}

CoroutineTask& CoroutineTask::Delay(std::initializer_list<float> seconds) {
    return Delay(std::vector<float>(seconds));
}

CoroutineTask& CoroutineTask::Delay(float seconds) {
    CoroutineTaskStream* stream = PoolHelper::PopSimple<CoroutineTaskStream>();
    if (!stream) return *this;
    // Run looks at the timed flag first and awaits the seconds itself, so the factory passed here
    // serves code that reads the step's enumerator.
    stream->SetSeconds(seconds, [seconds] { return waitOnce(seconds); });
    streams.push_back(stream);
    return *this;
}

CoroutineTask& CoroutineTask::Delay(const std::vector<float>& seconds) {
    return AddWait([seconds] { return waitSeconds(seconds); });
}

CoroutineTask& CoroutineTask::Delay(std::vector<CoroutineTaskStream::Enumerator> enumerators) {
    return AddWait([list = std::move(enumerators)] { return waitNested(list); });
}

CoroutineTask& CoroutineTask::Delay(std::vector<std::shared_ptr<engine::AsyncOperation>> instructions) {
    return AddWait([list = std::move(instructions)] { return waitOperations(list); });
}

CoroutineTask& CoroutineTask::Delay(Condition condition) {
    return AddWait([c = std::move(condition)] { return waitCondition(c); });
}

void CoroutineTask::AddDo(Action action) {
    CoroutineTaskStream* stream = PoolHelper::PopSimple<CoroutineTaskStream>();
    if (!stream) return;
    stream->Set(std::move(action));
    streams.push_back(stream);
}

// A disabled component on an active object does not count as gone here, although InternalExecute
// refuses to start on one.
bool CoroutineTask::ShouldRecycle() const {
    engine::Component* host = behaviour.get();
    return !host || !host->gameObject() || !host->gameObject()->activeInHierarchy();
}

CoroutineTask& CoroutineTask::ExecuteInternal() {
    return CoroutineTaskManager::instance()->Execute(*this);
}

void CoroutineTask::InternalExecute() {
    if (Status() != TaskStatus::Unexecuted) return;
    // Taken before Start, so that a recycling during Start or during the first steps shows up as a
    // changed use.
    const std::uint64_t use = CurrentUse();
    Start();
    if (!IsCurrentUse(use) || Status() != TaskStatus::Executing) return;
    engine::Component* host = behaviour.get();
    if (!host || !host->isActiveAndEnabled()) return;
    // The sequence runs at once up to its first wait, so its handle arrives only afterwards;
    // a use that already ended by then (all actions, no waits) keeps no handle.
    engine::SequenceHandle handle = host->startSequence(Run(this, use));
    if (IsCurrentUse(use) && engine::Engine::instance().isSequenceRunning(handle)) coroutine = handle;
}

engine::Sequence CoroutineTask::Run(CoroutineTask* task, std::uint64_t use) {
    const double started = engine::Time::realtimeSinceStartup();
    if (task->streams.empty()) {
        co_await engine::wait::Seconds{task->min};
    } else {
        // The index and the size are read afresh each round, so a step appended by a running
        // action is still reached and a reallocation of the list does no harm.
        for (size_t i = 0; i < task->streams.size(); ++i) {
            // The step before may have ended this use; the list would then belong to the next one
            // and must not be played from here.
            if (!task->IsCurrentUse(use)) co_return;
            CoroutineTaskStream* stream = task->streams[i];
            if (stream->streamType == CoroutineTaskStream::StreamType::Action) {
                if (stream->action) stream->action();
                continue;
            }
            if (stream->timed) {
                // Awaited here: a nested sequence per delay would cost a frame allocation.
                if (stream->seconds > 0)
                    co_await engine::wait::Seconds{stream->seconds};
                else
                    co_await engine::wait::NextFrame{};
            } else if (stream->enumerator) {
                co_await stream->enumerator();
            } else {
                co_await engine::wait::NextFrame{};
            }
        }
        // Steps that end early are padded frame by frame in real time: with min 1 and steps that
        // took 0.4 s, about 0.6 s more. The use is checked again on each frame.
        while (task->IsCurrentUse(use) && engine::Time::realtimeSinceStartup() - started < task->min)
            co_await engine::wait::NextFrame{};
    }
    if (!task->IsCurrentUse(use)) co_return;
    // Cleared before Finish, so that if finishing recycles the task, OnRecycle does not stop the
    // sequence it is being called from.
    task->coroutine = 0;  // the sequence ends with this step
    task->Finish();
}

void CoroutineTask::OnRecycle() {
    Task<CoroutineTask>::OnRecycle();
    // A handle is still held here when the use is cut short during a wait; stopping needs the
    // host, so this comes before the reference to it is dropped.
    if (coroutine != 0) {
        if (engine::Component* host = behaviour.get()) host->stopSequence(coroutine);
    }
    behaviour.reset();
    coroutine = 0;
    // The steps go back to their own pool, and the list is emptied so that the next use does not
    // hold steps that may by then serve another task.
    for (CoroutineTaskStream* s : streams) s->ReturnToPool();
    streams.clear();
    if (auto* manager = CoroutineTaskManager::instance()) manager->Remove(*this);
}

}  // namespace BaseFramework
