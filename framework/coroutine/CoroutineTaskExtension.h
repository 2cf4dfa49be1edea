#pragma once
// Named coroutine tasks hosted on a component: Delay(owner, 0.3f) is named "<owner>_delay_0.3".

#include <string>

#include "framework/coroutine/CoroutineTask.h"

namespace BaseFramework::CoroutineTaskExtension {

CoroutineTask& Delay(engine::Component* owner, float seconds);
CoroutineTask& Delay(engine::Component* owner, CoroutineTaskStream::Enumerator enumerator);
CoroutineTask& Delay(engine::Component* owner, std::shared_ptr<engine::AsyncOperation> instruction);
CoroutineTask& Delay(engine::Component* owner, CoroutineTask::Condition condition);
CoroutineTask& CreatCoroutineTask(engine::Component* owner);

}  // namespace BaseFramework::CoroutineTaskExtension
