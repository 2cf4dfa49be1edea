#pragma once
// A reward gem left by a destroyed building: it waits, rises and flies into the character, which
// earns 1000 gold. It goes early when the character comes within 1 unit, and after 5 s wherever
// the character is.

#include "framework/core/EventListener.h"
#include "framework/coroutine/CoroutineTask.h"
#include "framework/monopool/MonoRecycleItem.h"
#include "framework/task/TaskHandle.h"

namespace BaseFramework {
class CoroutineTask;
}

class GemGo : public BaseFramework::MonoRecycleItem<GemGo> {
  public:
    using MonoRecycleItem<>::OnRecycle;
    static constexpr int kGold = 1000;

    bool detectSuccess = false;
    BaseFramework::TaskHandle<BaseFramework::CoroutineTask> task;

    GemGo() = default;
    GemGo(const GemGo& other) : MonoRecycleItem(other) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnRecycle() override;

    static void RegisterTemplateFields();

  private:
    void DetectStep();
    void MoveStep();
    void Arrive();
    void ReleaseTask();

    bool detecting_ = false;
    bool moving_ = false;
};
