#pragma once
// The tutorial's six steps. CounterInfo::guideStep holds the step (0 new ... 6 finished); each
// step's set-up points the guide arrow at the next place and leaves one completion action
// pending, which the "GUIDE_MOVE" event runs. The places that raise the event test the step
// themselves, so the handler runs whatever is pending.

#include <functional>

#include <glm/vec3.hpp>

#include "framework/core/Singleton.h"

class GuideModule : public BaseFramework::Singleton<GuideModule> {
  public:
    using Action = std::function<void()>;
    static constexpr const char* kGuide3Timer = "Guide3";
    static constexpr float kGuide3Delay = 0.2f;
    static constexpr int kLastStep = 6;

    Action nextAct;

    // Sets up the step stored in guideStep (start-up, after the main screen opened).
    void Analysis();
    void Guide1();
    void Guide2();
    void Guide3();
    void Guide4();
    void Guide5();
    void Guide6();
    void SetGuideNextAction(Action action) { nextAct = std::move(action); }

    void OnInit() override;
    void Dispose() override;

  private:
    void OnGuideMove();
    // Points the arrow at guide point `index` of the current scene; false (target unchanged) when
    // the scene has no such point or there is no arrow.
    bool AimAtGuidePoint(size_t index);
    static void SetArrowTarget(const glm::vec3& pos);
    static int& Step();
};
