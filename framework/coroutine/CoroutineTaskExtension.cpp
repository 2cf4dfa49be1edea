#include "framework/coroutine/CoroutineTaskExtension.h"

#include <fmt/format.h>

#include "framework/task/TaskHelper.h"

namespace BaseFramework::CoroutineTaskExtension {
namespace {

CoroutineTask& create(engine::Component* owner, const std::string& name) {
    CoroutineTask* task = TaskHelper::Create<CoroutineTask>();
    task->SetBehaviour(owner);
    task->Name(name);
    return *task;
}

std::string ownerName(engine::Component* owner) {
    return engine::isAlive(owner) ? owner->name() : std::string();
}

}  // namespace

CoroutineTask& Delay(engine::Component* owner, float seconds) {
    // fmt's "{}" is the shortest text that reads back as the same float: 0.3f -> "0.3".
    return create(owner, fmt::format("{}_delay_{}", ownerName(owner), seconds)).Delay(seconds);
}

CoroutineTask& Delay(engine::Component* owner, CoroutineTaskStream::Enumerator enumerator) {
    return create(owner, ownerName(owner) + "_enumerator")
        .Delay(std::vector<CoroutineTaskStream::Enumerator>{std::move(enumerator)});
}

CoroutineTask& Delay(engine::Component* owner, std::shared_ptr<engine::AsyncOperation> instruction) {
    return create(owner, ownerName(owner) + "_yieldInstruction")
        .Delay(std::vector<std::shared_ptr<engine::AsyncOperation>>{std::move(instruction)});
}

CoroutineTask& Delay(engine::Component* owner, CoroutineTask::Condition condition) {
    return create(owner, ownerName(owner) + "_waitUntil").Delay(std::move(condition));
}

CoroutineTask& CreatCoroutineTask(engine::Component* owner) {
    return create(owner, ownerName(owner));
}

}  // namespace BaseFramework::CoroutineTaskExtension
