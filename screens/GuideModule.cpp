/*
 * Runs the tutorial as a chain: each set-up method stores in nextAct the action that finishes its
 * step, and GUIDE_MOVE runs that action, which advances the saved step and in most cases calls the
 * next set-up. Guide3's action leaves nothing pending, so the event does nothing until a new
 * action is stored. Analysis enters the chain from the saved step.
 */
#include "screens/GuideModule.h"

#include "core/EventID.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "framework/core/EventManager.h"
#include "framework/core/TimerManager.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/GuideDialog.h"
#include "screens/MainDialog.h"
#include "screens/PlayerGuideHud.h"
#include "screens/WorldLink.h"

using BaseFramework::EventManager;
using BaseFramework::MakeListener;
using BaseFramework::TimerManager;
using BaseFramework::UI::DialogManager;

namespace {

// A focus size, not a diameter: the mask draws the hole 0.6 of it across, 240 reference units.
constexpr float kBackButtonHole = 400.0f;

engine::ui::Button* BackButton() {
    MainDialog* main = DialogManager::GetDialog<MainDialog>();
    return main ? main->btnBack.get() : nullptr;
}

}  // namespace

void GuideModule::OnInit() {
    EventManager::AddEvent(EventID::GUIDE_MOVE, MakeListener(this, &GuideModule::OnGuideMove));
}

void GuideModule::Dispose() {
    EventManager::RemoveEvent(EventID::GUIDE_MOVE, MakeListener(this, &GuideModule::OnGuideMove));
    nextAct = nullptr;
    Singleton::Dispose();
}

int& GuideModule::Step() {
    return PlayerData::counterInfo().guideStep;
}

void GuideModule::OnGuideMove() {
    if (!nextAct) return;
    // The action sets up the next step, which replaces nextAct; run a copy.
    Action pending = nextAct;
    pending();
}

// Guide3 has no entry of its own: a player who stopped at step 2 starts again at Guide2, whose
// action sets step 2 once more. Step 6 and values outside the range set nothing up.
void GuideModule::Analysis() {
    switch (Step()) {
        case 0:
            return Guide1();
        case 1:
        case 2:
            return Guide2();
        case 3:
            return Guide4();
        case 4:
            return Guide5();
        case 5:
            return Guide6();
        default:
            return;
    }
}

// the steps

void GuideModule::Guide1() {
    if (GuideDialog* guide = DialogManager::Open<GuideDialog>(GuideDialog::kLayer)) guide->ShowWalkHint(true);
    nextAct = [this] {
        Step() = 1;
        if (GuideDialog* guide = DialogManager::GetDialog<GuideDialog>()) guide->ShowWalkHint(false);
        // Cleared before Guide2 stores its own action; the other way round would wipe that one.
        nextAct = nullptr;
        Guide2();
        DialogManager::Close<GuideDialog>();
    };
}

void GuideModule::Guide2() {
    AimAtGuidePoint(0);
    nextAct = [this] {
        engine::ui::Button* back = BackButton();
        // While the back button shows, the step is not done: the action stays pending and the next
        // GUIDE_MOVE tests again.
        if (back && back->gameObject()->activeSelf()) return;
        Step() = 2;
        nextAct = nullptr;
        Guide3();
    };
}

void GuideModule::Guide3() {
    if (engine::ui::Button* back = BackButton()) back->gameObject()->setActive(true);
    // Both dialogs are looked up when the timer fires, as either may have closed in the meantime.
    // Type 6 dims the screen and lets touches through only over the back button.
    TimerManager::Start(
        kGuide3Timer,
        [] {
            engine::ui::Button* back = BackButton();
            GuideDialog* guide = DialogManager::Open<GuideDialog>(GuideDialog::kLayer);
            if (guide && back) guide->FoucsOn(back->transform(), 6, true, kBackButtonHole);
        },
        kGuide3Delay);
    nextAct = [this] {
        nextAct = nullptr;
        Step() = 3;
        // A tap quicker than the dimming: the mask must not come up over a step that is done,
        // where it would cover the whole screen and leave the hole over a hidden button.
        TimerManager::Stop(kGuide3Timer);
    };
}

void GuideModule::Guide4() {
    AimAtGuidePoint(0);
    nextAct = [this] {
        nextAct = nullptr;
        Step() = 4;
        SetArrowTarget(glm::vec3(0.0f));
        Guide5();
    };
}

void GuideModule::Guide5() {
    AimAtGuidePoint(1);
    nextAct = [this] {
        nextAct = nullptr;
        Step() = 5;
        SetArrowTarget(glm::vec3(0.0f));
        Guide6();
    };
}

void GuideModule::Guide6() {
    AimAtGuidePoint(2);
    nextAct = [this] {
        Step() = kLastStep;
        SetArrowTarget(glm::vec3(0.0f));
        nextAct = nullptr;
        DialogManager::Close<GuideDialog>();
        if (PlayerGuideHud* arrow = PlayerGuideHud::Instance()) engine::destroy(arrow->gameObject());
    };
}

// the arrow

bool GuideModule::AimAtGuidePoint(size_t index) {
    std::vector<glm::vec3> points = WorldLink::GuidePoints();
    // The set-up methods ignore the result and store their action anyway, so a step can be
    // finished even without an arrow or a point.
    if (index >= points.size()) return false;
    SetArrowTarget(points[index]);
    return PlayerGuideHud::Instance() != nullptr;
}

void GuideModule::SetArrowTarget(const glm::vec3& pos) {
    if (PlayerGuideHud* arrow = PlayerGuideHud::Instance()) arrow->SetTargetPos(pos);
}
