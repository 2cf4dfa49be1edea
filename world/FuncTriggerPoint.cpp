/*
 * Turns the character's entry into a zone into that zone's action and moves the tutorial along.
 * OnTriggerEnter filters by tag and picks the action by kind; delayed parts run as coroutine
 * chains. The tutorial step in CounterInfo decides whether GUIDE_MOVE is raised: step 3 for sales,
 * 4 for equipment, 5 for the elevator and up to 2 for waypoints. Entering a zone at another step
 * leaves the tutorial where it is.
 */
#include "world/FuncTriggerPoint.h"

#include "config/BombBean.h"
#include "config/ConfigHelper.h"
#include "config/LocalizationManager.h"
#include "core/EventID.h"
#include "core/GameLayers.h"
#include "data/CounterInfo.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/core/EventManager.h"
#include "framework/coroutine/CoroutineTaskExtension.h"
#include "world/BattleModule.h"
#include "world/BattleScenes.h"
#include "world/LevelProgress.h"
#include "world/PlayerController.h"
#include "world/WorldScreens.h"

using GameLogic::Battle::BattleModule;

namespace {

// The text shown when the bombs cannot get any stronger.
constexpr int kTopBombLevelText = 2;

void raiseGuideMove() {
    BaseFramework::EventManager::InvokeEvent(EventID::GUIDE_MOVE);
}

void setChildActive(engine::Transform* t, size_t index, bool active) {
    if (engine::Transform* c = t->child(index)) c->gameObject()->setActive(active);
}

}  // namespace

void FuncTriggerPoint::RegisterTemplateFields() {
    engine::ComponentRegistry::define<FuncTriggerPoint>("FuncTriggerPoint")
        .enumField("funcTriggerEnum", &FuncTriggerPoint::funcTriggerEnum,
                   {{"Elevator", FuncTriggerEnum::Elevator},
                    {"PersonnelCenter", FuncTriggerEnum::PersonnelCenter},
                    {"EquipCenter", FuncTriggerEnum::EquipCenter},
                    {"SalesCenter", FuncTriggerEnum::SalesCenter},
                    {"Portal", FuncTriggerEnum::Portal}});
}

void FuncTriggerPoint::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject() || !other->gameObject()->compareTag(GameLayers::PlayerTag)) return;
    switch (funcTriggerEnum) {
        case FuncTriggerEnum::Elevator:
            RideElevator();
            break;
        case FuncTriggerEnum::PersonnelCenter:
            break;
        case FuncTriggerEnum::EquipCenter:
            EnterEquipCenter();
            break;
        case FuncTriggerEnum::SalesCenter:
            EnterSalesCenter();
            break;
        case FuncTriggerEnum::Portal:
            ReachWaypoint();
            break;
    }
}

void FuncTriggerPoint::RideElevator() {
    setChildActive(transform(), 1, true);
    setChildActive(transform(), 0, false);
    if (PlayerController::Instance) PlayerController::Instance->SetMoveState(false);
    engine::Ref<FuncTriggerPoint> self(this);
    // The journey starts 0.5 s after entry, and the idle look returns 2 s after that, at 2.5 s.
    BaseFramework::CoroutineTaskExtension::Delay(this, 0.5f)
        .Do([] {
            // Level 1 during the tutorial; afterwards the level last played, or the next one once it is
            // cleared.
            BattleModule::instance()->DeliverToSceneID(LevelProgress::ElevatorTarget());
            // The step is read after the delivery call, not on entry, so a change made in between
            // counts.
            if (CounterInfo::instance().guideStep == 5) raiseGuideMove();
        })
        .Delay(2.0f)
        .Do([self] {
            // The zone may have been destroyed since the journey began.
            if (!self) return;
            setChildActive(self->transform(), 0, true);
            setChildActive(self->transform(), 1, false);
        })
        .Execute();
}

void FuncTriggerPoint::EnterEquipCenter() {
    CounterInfo& counter = CounterInfo::instance();
    // With 10 bomb rows, level 9 still opens the screen and level 10 gets the toast.
    if (counter.atkLv < ConfigHelper::GetConfigCount<BombBean>()) {
        // The first call fetches the hook, which may be unset; the second pair of brackets runs
        // it.
        if (WorldScreens::openEquipCenter()) WorldScreens::openEquipCenter()();
    } else if (WorldScreens::showToast()) {
        WorldScreens::showToast()(LocalizationManager::Instance().Get(kTopBombLevelText));
    }
    if (counter.guideStep == 4) raiseGuideMove();
}

void FuncTriggerPoint::EnterSalesCenter() {
    // CollectHUD flies sold minerals to this transform. Setting it before the screen opens means
    // icons shown from then on head for this zone.
    BattleModule::instance()->targetPoint = transform();
    if (WorldScreens::openSalesCenter()) WorldScreens::openSalesCenter()();
    if (CounterInfo::instance().guideStep == 3) raiseGuideMove();
}

void FuncTriggerPoint::ReachWaypoint() {
    // Past step 2 a waypoint does nothing and stays in place.
    if (CounterInfo::instance().guideStep > 2) return;
    engine::Ref<FuncTriggerPoint> self(this);
    BaseFramework::CoroutineTaskExtension::Delay(this, 1.0f)
        .Do([self] {
            raiseGuideMove();
            // Tested after the event, whose listeners may already have removed the zone. The guide
            // points are cleared either way.
            if (self) engine::destroy(self->gameObject());
            BattleScenes::ClearGuidePoints();
        })
        .Execute();
}
