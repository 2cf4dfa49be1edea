/*
 * Turns each co_await into either a condition to poll or a nested coroutine, stores it in the
 * promise, and lets advance() decide when the coroutine may go on. advance() works from the
 * innermost nested sequence outwards, and a promise owns its child until that child ends or the
 * promise is destroyed.
 */
#include "engine/core/Sequence.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Sequence::promise_type::waitFor(std::function<bool()> ready) {
    waiter = std::move(ready);
    waitFrame = Time::frameCount();
}

std::suspend_always Sequence::promise_type::await_transform(wait::Seconds w) {
    // Zero or negative waits still give up one frame, so a loop around such a wait cannot spin
    // within a single frame.
    if (w.seconds <= 0) return await_transform(wait::NextFrame{});
    double until = Time::time() + w.seconds;
    waitFor([until] { return Time::time() >= until; });
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(wait::RealSeconds w) {
    if (w.seconds <= 0) return await_transform(wait::NextFrame{});
    double until = Time::realtimeSinceStartup() + w.seconds;
    waitFor([until] { return Time::realtimeSinceStartup() >= until; });
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(wait::NextFrame) {
    waitFor([] { return true; });
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(wait::Until w) {
    auto condition = std::move(w.condition);
    waitFor([condition] { return !condition || condition(); });
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(wait::While w) {
    auto condition = std::move(w.condition);
    waitFor([condition] { return !condition || !condition(); });
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
    if (!op) return await_transform(wait::NextFrame{});
    waitFor([op] { return op->isDone(); });
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(Sequence nested) {
    if (!nested.valid()) return await_transform(wait::NextFrame{});
    // The promise now owns the nested coroutine, which is still suspended at its start; the next
    // turn of the loop in advance() starts it.
    child = nested.release();
    return {};
}

Sequence::promise_type::~promise_type() {
    if (child) child.destroy();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

bool Sequence::advance(Handle h) {
    if (!h || h.done()) return true;
    for (;;) {
        promise_type& p = h.promise();
        if (p.child) {
            bool childDone = advance(p.child);
            if (!childDone) return false;
            // The error lives in the child's promise, so it is copied out before destroy() frees
            // it. The parent then fails too, without being resumed.
            std::exception_ptr childError = p.child.promise().error;
            p.child.destroy();
            p.child = {};
            if (childError) {
                p.error = childError;
                return true;
            }
        } else if (p.waiter) {
            // A wait that began in frame 10 is first polled in frame 11. NextFrame relies on this,
            // as its condition is true from the start.
            if (p.waitFrame == Time::frameCount()) return false;
            if (!p.waiter()) return false;
            p.waiter = nullptr;
        }
        h.resume();
        if (p.error || h.done()) return true;
    }
}

}  // namespace engine
