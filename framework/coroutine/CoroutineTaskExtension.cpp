/*
 * Creates pooled coroutine tasks that are already named and tied to an owner, then adds the first
 * wait through the matching CoroutineTask::Delay. Each public function goes through create and
 * returns the task unexecuted, so the caller can append further steps before calling Execute. The
 * text of the last delay is cached per thread.
 */
#include "framework/coroutine/CoroutineTaskExtension.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>

#include "framework/task/TaskHelper.h"

namespace BaseFramework::CoroutineTaskExtension {
namespace {

// A null or destroyed owner gives an empty name, leaving just the suffix and value.
std::string_view ownerName(engine::Component* owner) {
    return engine::isAlive(owner) ? std::string_view(owner->name()) : std::string_view();
}

// The name is given as three parts: "bomb", "_delay_" and "0.3" make "bomb_delay_0.3". An owner
// that is not alive is accepted, since the manager puts its own host in place at Execute.
CoroutineTask& create(engine::Component* owner, std::string_view suffix, std::string_view value = {}) {
    CoroutineTask* task = TaskHelper::Create<CoroutineTask>();
    task->SetBehaviour(owner);
    task->Name({ownerName(owner), suffix, value});
    return *task;
}

// fmt's "{}" is the shortest text that reads back as the same float: 0.3f -> "0.3". A blast
// starts hundreds of tasks with the same delay, so the last text is kept (compared by its bits:
// 0 and -0 read differently).
std::string_view secondsText(float seconds) {
    struct Last {
        std::uint32_t bits = 0;
        bool set = false;
        std::size_t size = 0;
        char text[32];
    };
    // The returned view points into this buffer, so it holds until the next call on the same
    // thread with a different value; use it at once.
    thread_local Last last;
    const auto bits = std::bit_cast<std::uint32_t>(seconds);
    if (!last.set || last.bits != bits) {
        const auto written = fmt::format_to_n(last.text, sizeof last.text, "{}", seconds);
        // format_to_n reports the full length the text would have had, which may exceed the
        // buffer, so it is capped to what was written.
        last.size = std::min(written.size, sizeof last.text);
        last.bits = bits;
        last.set = true;
    }
    return {last.text, last.size};
}

}  // namespace

CoroutineTask& Delay(engine::Component* owner, float seconds) {
    return create(owner, "_delay_", secondsText(seconds)).Delay(seconds);
}

// Wrapping the single factory in a vector selects the overload that takes a list of nested
// sequences.
CoroutineTask& Delay(engine::Component* owner, CoroutineTaskStream::Enumerator enumerator) {
    return create(owner, "_enumerator")
        .Delay(std::vector<CoroutineTaskStream::Enumerator>{std::move(enumerator)});
}

CoroutineTask& Delay(engine::Component* owner, std::shared_ptr<engine::AsyncOperation> instruction) {
    return create(owner, "_yieldInstruction")
        .Delay(std::vector<std::shared_ptr<engine::AsyncOperation>>{std::move(instruction)});
}

CoroutineTask& Delay(engine::Component* owner, CoroutineTask::Condition condition) {
    return create(owner, "_waitUntil").Delay(std::move(condition));
}

// Adds no step, so the name is the owner's alone. Executed as it is, the task just waits its
// minimum time and finishes.
CoroutineTask& CreatCoroutineTask(engine::Component* owner) {
    return create(owner, {});
}

}  // namespace BaseFramework::CoroutineTaskExtension
