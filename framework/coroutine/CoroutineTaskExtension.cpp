#include "framework/coroutine/CoroutineTaskExtension.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "framework/task/TaskHelper.h"

namespace BaseFramework::CoroutineTaskExtension {
namespace {

std::string_view ownerName(engine::Component* owner) {
    return engine::isAlive(owner) ? std::string_view(owner->name()) : std::string_view();
}

CoroutineTask& create(engine::Component* owner, std::string_view suffix, std::string_view value = {}) {
    CoroutineTask* task = TaskHelper::Create<CoroutineTask>();
    task->SetBehaviour(owner);
    task->Name({ownerName(owner), suffix, value});
    return *task;
}

}  // namespace

CoroutineTask& Delay(engine::Component* owner, float seconds) {
    // fmt's "{}" is the shortest text that reads back as the same float: 0.3f -> "0.3".
    char text[32];
    const auto written = fmt::format_to_n(text, sizeof text, "{}", seconds);
    const std::string_view value(text, std::min(written.size, sizeof text));
    return create(owner, "_delay_", value).Delay(seconds);
}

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

CoroutineTask& CreatCoroutineTask(engine::Component* owner) {
    return create(owner, {});
}

}  // namespace BaseFramework::CoroutineTaskExtension
