#include "framework/effect/ExpressionEffect.h"

#include "engine/core/SceneObject.h"
#include "framework/core/TimerManager.h"
#include "framework/coroutine/CoroutineTask.h"
#include "framework/coroutine/CoroutineTaskExtension.h"

namespace BaseFramework {

void ExpressionEffect<void>::ShowInWorldPos(engine::Transform* parent, const glm::vec3& worldPos) {
    transform()->setParent(parent, false);
    transform()->setPosition(worldPos);
    gameObject()->setActive(true);
}

void ExpressionEffect<void>::ShowInLocalPos(engine::Transform* parent, const glm::vec3& localPos) {
    transform()->setParent(parent, false);
    transform()->setLocalPosition(localPos);
    gameObject()->setActive(true);
}

void ExpressionEffect<void>::Start() {
    ScheduleReturn();
    _isFirstPop = false;
}

void ExpressionEffect<void>::OnEnable() {
    // The first appearance is timed from Start, which has not run yet.
    if (_isFirstPop) return;
    ScheduleReturn();
}

void ExpressionEffect<void>::OnDisable() {
    // The object is leaving the active tree, which stops the task; give it back now rather than
    // leave it registered until a scene unload.
    DropReturnTask();
    if (!isAutoRecycleOnDisable() || isRecycled()) return;
    engine::Ref<ExpressionEffect> self(this);
    TimerManager::Start([self] {
        if (self && !self->isRecycled()) self->ReturnToPool();
    });
}

void ExpressionEffect<void>::ScheduleReturn() {
    DropReturnTask();
    if (showTime <= 0) return;
    engine::Ref<ExpressionEffect> self(this);
    CoroutineTask& task = CoroutineTaskExtension::Delay(this, showTime);
    task.OnRecycle([self] {
        if (self) self->_returnTask = nullptr;
    });
    task.Do([self] {
        if (self) self->ReturnToPool();
    });
    _returnTask = &task;
    task.Execute();
}

void ExpressionEffect<void>::DropReturnTask() {
    CoroutineTask* task = _returnTask;
    _returnTask = nullptr;
    if (task && !task->isRecycled()) task->ReturnToPool();
}

}  // namespace BaseFramework
