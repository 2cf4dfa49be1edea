// [world][travel] Journeys between the hall and the level: spots, the portal, the elevator,
// two journeys in one frame, the bomb indicator per scene, and the trigger zones.

#include <gtest/gtest.h>

#include "config/BombBean.h"
#include "config/LocalizationManager.h"
#include "core/GameConfig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/world/LevelFixture.h"
#include "world/BattleModule.h"
#include "world/FuncTriggerPoint.h"
#include "world/PlayerBombHud.h"
#include "world/PlayerController.h"
#include "world/WorldScreens.h"

namespace {

using GameLogic::Battle::BattleModule;

// Sends a character between hall and level through BattleModule and through trigger zones, and
// checks where it lands, when it may move again and which screens open. DeliverToSceneID loads the
// scene at once but places the character later, so tests run some time before looking at the
// result. The character's spot in the level is kept in CounterInfo and used on the next visit.
// BattleModule, CounterInfo and the WorldScreens hooks are shared between tests, so set-up puts
// them into a known state. Most checks are about timing, with one run ending just before a delay
// is over and the next just after.
class TravelTest : public worldtest::LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        WorldScreens::Reset();
        // Without a game manager the world's root is the scene's top, at the origin like the
        // environment root it stands for.
        env = engine::SceneObject::create("Env");
        // The module is a single instance that outlives each test, so a portal or target left by
        // the previous one is dropped here.
        BattleModule::instance()->portal.reset();
        BattleModule::instance()->targetPoint.reset();
        // Step 6 is past the tutorial; tests about tutorial behaviour set their own step.
        CounterInfo::instance().guideStep = 6;
        player = makePlayer();
        auto* hudObject = engine::SceneObject::create("PlayerBombHud", player->transform());
        bombHud = hudObject->addComponent<PlayerBombHud>();
        Run(0.1);
    }
    // The hooks capture local variables of the test by reference. They are cleared first, so
    // nothing during the rest of the teardown can call into variables that no longer exist.
    void TearDown() override {
        WorldScreens::Reset();
        LevelTest::TearDown();
    }

    PlayerController* makePlayer() {
        auto* o = engine::SceneObject::create("Player", env->transform());
        o->setTag("Player");
        auto* mover = o->addComponent<engine::CharacterController>();
        mover->setRadius(0.2f);
        mover->setHeight(1.0f);
        // With a height of 1, a centre at 0.5 puts the character's feet at its own origin, so
        // standing on the ground means y = 0.
        mover->setCenter({0, 0.5f, 0});
        auto* p = o->addComponent<PlayerController>();
        p->character = mover;
        return p;
    }
    glm::vec3 spot() const { return player->transform()->localPosition(); }
    // A trigger zone of the given kind, 1 wide, centred `ahead` in front of the character.
    FuncTriggerPoint* makeZone(FuncTriggerEnum kind, glm::vec3 at) {
        auto* o = engine::SceneObject::create("Zone", env->transform());
        o->transform()->setPosition(at);
        auto* box = o->addComponent<engine::BoxCollider>();
        // A trigger reports who enters without blocking the way, so the character can walk right
        // to the zone's centre.
        box->setTrigger(true);
        box->setSize({1, 2, 1});
        auto* zone = o->addComponent<FuncTriggerPoint>();
        zone->funcTriggerEnum = kind;
        return zone;
    }
    // Walks the character into a point straight away (a move of the mover, as the stick would).
    void walkTo(glm::vec3 world) {
        // The mover takes a displacement, not a target, hence the difference of two world
        // positions. The short run afterwards gives the zone time to notice the character.
        player->character->move(world - player->transform()->position());
        Run(0.1);
    }

    engine::SceneObject* env = nullptr;
    PlayerController* player = nullptr;
    PlayerBombHud* bombHud = nullptr;
};

TEST_F(TravelTest, NewPlayerArrivesAtTheDefaultSpotsAndTheLevelSpotIsRemembered) {
    BattleModule::instance()->DeliverToSceneID(1);
    Run(0.1);
    EXPECT_EQ(spot(), GameConfig::defaultMapPos);
    EXPECT_EQ(CounterInfo::instance().locationSceneLv, 1);
    // The character is moved by hand to a spot unlike any default. Leaving for the hall must then
    // store this very position as the level's spot.
    player->transform()->setLocalPosition({5, 0, 3});
    BattleModule::instance()->DeliverToSceneID(0);
    Run(0.1);
    EXPECT_EQ(spot(), GameConfig::defaultHallPos);
    EXPECT_EQ(CounterInfo::instance().locationSceneLv, 0);
    EXPECT_FALSE(CounterInfo::instance().playerPos_map.isNull);
    EXPECT_EQ(CounterInfo::instance().playerPos_map.V3(), glm::vec3(5, 0, 3));
}

TEST_F(TravelTest, PortalStoresTheLevelSpotAndTheElevatorReturnsThere) {
    BattleModule::instance()->DeliverToSceneID(1);
    // This outlasts the 0.2 s wait that follows an arrival, so the character is free again and the
    // lock checked below can only come from the portal.
    Run(0.5);
    player->transform()->setLocalPosition({5, 0, 3});
    BattleModule::instance()->ShowPortal(true);
    engine::Transform* portal = BattleModule::instance()->portal.get();
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->gameObject()->name(), "Portal");
    EXPECT_TRUE(portal->gameObject()->activeSelf());
    EXPECT_NEAR(glm::distance(portal->position(), player->transform()->position()), 0.0f, 1e-4f);
    EXPECT_EQ(portal->localScale(), glm::vec3(0.3f));
    EXPECT_FALSE(player->availableMove);
    Run(0.9);
    EXPECT_EQ(CounterInfo::instance().locationSceneLv, 1) << "the portal waits a second";
    Run(0.2);
    EXPECT_EQ(CounterInfo::instance().locationSceneLv, 0);
    // The portal hides once it has done its work, though its object stays alive.
    EXPECT_FALSE(portal->gameObject()->activeSelf());
    EXPECT_EQ(spot(), GameConfig::defaultHallPos);
    // An arrival keeps the character still for 0.2 s; 0.3 s is enough to see it released.
    Run(0.3);
    EXPECT_TRUE(player->availableMove);

    // The tutorial's last step rides to level 1 whatever else the elevator would choose.
    CounterInfo::instance().guideStep = 5;
    // The zone's centre lies 2 away and its edge 1.5, so the character starts outside and has to
    // walk in to set it off.
    FuncTriggerPoint* elevator =
        makeZone(FuncTriggerEnum::Elevator, player->transform()->position() + glm::vec3(0, 0, 2));
    auto* idle = engine::SceneObject::create("Idle", elevator->transform());
    auto* riding = engine::SceneObject::create("Riding", elevator->transform());
    // The zone shows one of these two children at a time. It starts idle, swaps them when the ride
    // begins and swaps them back when it is over.
    riding->setActive(false);
    walkTo(elevator->transform()->position());
    EXPECT_TRUE(riding->activeSelf());
    EXPECT_FALSE(idle->activeSelf());
    EXPECT_FALSE(player->availableMove);
    Run(0.8);
    EXPECT_EQ(CounterInfo::instance().locationSceneLv, 1);
    // The spot stored when the portal was used comes back here, not the level's default.
    EXPECT_EQ(spot(), glm::vec3(5, 0, 3));
    Run(2.0);
    EXPECT_TRUE(idle->activeSelf());
    EXPECT_FALSE(riding->activeSelf());
}

// Both calls load their scene straight away, but the arrival is put off, and a later call replaces
// the one still pending. That is why both scenes are loaded below while only one arrival is
// counted, in the level.
TEST_F(TravelTest, SecondJourneyInTheSameFrameReplacesTheFirst) {
    int arrivals = 0;
    WorldScreens::onDeliverScene() = [&] { ++arrivals; };
    BattleModule::instance()->DeliverToSceneID(0);
    BattleModule::instance()->DeliverToSceneID(1);
    Run(0.1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(CounterInfo::instance().locationSceneLv, 1);
    EXPECT_EQ(spot(), GameConfig::defaultMapPos);
    EXPECT_TRUE(CounterInfo::instance().playerPos_map.isNull) << "the hall's placement never ran";
    EXPECT_EQ(SceneManager::loadedScenes().count(0), 1u);
    EXPECT_EQ(SceneManager::loadedScenes().count(1), 1u);

    // A journey 0.1 s into another's 0.2 s wait starts the wait again.
    Run(0.3);
    BattleModule::instance()->DeliverToSceneID(0);
    Run(0.1);
    BattleModule::instance()->DeliverToSceneID(1);
    // 0.25 s have passed since the journey to the hall but only 0.15 s since the one to the level.
    // Had the first wait run on, it would have ended at 0.2 s and the character would be free
    // already. Another 0.1 s brings the second wait to its end.
    Run(0.15);
    EXPECT_FALSE(player->availableMove);
    Run(0.1);
    EXPECT_TRUE(player->availableMove);
}

// Deliver is called here without running any frames, so the indicator must switch within the call
// itself.
TEST_F(TravelTest, BombIndicatorShowsInTheLevelOnly) {
    BattleModule::instance()->Deliver(0);
    EXPECT_FALSE(bombHud->gameObject()->activeSelf());
    BattleModule::instance()->Deliver(1);
    EXPECT_TRUE(bombHud->gameObject()->activeSelf());
}

TEST_F(TravelTest, ZonesAnswerOnlyTheCharacter) {
    int sales = 0, equip = 0;
    std::vector<std::string> toasts;
    WorldScreens::openSalesCenter() = [&] { ++sales; };
    WorldScreens::openEquipCenter() = [&] { ++equip; };
    WorldScreens::showToast() = [&](const std::string& text) { toasts.push_back(text); };

    // Something else walking in (here a loose mover on another object) sets nothing off.
    FuncTriggerPoint* salesZone = makeZone(FuncTriggerEnum::SalesCenter, {3, 0, 0});
    auto* stranger = engine::SceneObject::create("Cart", env->transform());
    stranger->transform()->setPosition({3, 0, -3});
    auto* cart = stranger->addComponent<engine::CharacterController>();
    Run(0.1);
    // The cart starts 3 behind the zone and is moved exactly into its centre, so it does enter. It
    // has neither the player's tag nor its controller.
    cart->move({0, 0, 3});
    Run(0.1);
    EXPECT_EQ(sales, 0);
    EXPECT_FALSE(BattleModule::instance()->targetPoint);
    engine::destroyImmediate(stranger);
    Run(0.1);

    // The same zone then answers the character, which shows that its silence before was due to who
    // entered and not to a zone that does not work.
    walkTo({3, 0, 0});
    EXPECT_EQ(sales, 1);
    EXPECT_EQ(BattleModule::instance()->targetPoint.get(), salesZone->transform());
}

// With three bombs in the table, level 2 can still rise and opens the dialog, while 3 and anything
// above it only shows the toast. The expected counts add up over the rounds: the dialog stays at 1
// while the toasts go 0, 1, 2.
TEST_F(TravelTest, EquipCenterShowsTheToastAtTheTopBombLevel) {
    std::vector<BombBean> bombs(3);
    tables["Config/Bean/BombBean"] = BaseFramework::SerializeUtil::SerializeToBinary(bombs);
    InstallTables();
    // The text is joined from two literals on purpose: a hex escape takes in every hex digit after
    // it, so the "B" of "Bombs" written directly behind \x02 would become part of the character
    // code.
    LocalizationManager::Instance().Read(std::string("2\x02") + "Bombs at their strongest\r\n");
    int equip = 0;
    std::vector<std::string> toasts;
    WorldScreens::openEquipCenter() = [&] { ++equip; };
    WorldScreens::showToast() = [&](const std::string& text) { toasts.push_back(text); };
    struct Case {
        int atkLv;
        int dialogs;
        size_t toastCount;
    } cases[] = {{2, 1, 0}, {3, 1, 1}, {4, 1, 2}};
    for (const Case& c : cases) {
        CounterInfo::instance().atkLv = c.atkLv;
        FuncTriggerPoint* zone =
            makeZone(FuncTriggerEnum::EquipCenter, player->transform()->position() + glm::vec3(2, 0, 0));
        walkTo(zone->transform()->position());
        EXPECT_EQ(equip, c.dialogs) << c.atkLv;
        EXPECT_EQ(toasts.size(), c.toastCount) << c.atkLv;
        // The old zone is removed before the next round, which places a new one 2 further along x
        // from where the character now stands.
        engine::destroyImmediate(zone->gameObject());
        Run(0.1);
    }
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.front(), "Bombs at their strongest");
}

TEST_F(TravelTest, WaypointCountsOnlyDuringTheFirstTutorialSteps) {
    int moves = 0;
    // Walking raises this same event only at step 0, as the player control tests show, so at steps
    // 2 and 3 a count above 0 comes from the waypoint.
    BaseFramework::EventManager::AddEvent(EventID::GUIDE_MOVE,
                                          BaseFramework::EventListener<>(this, 1, [&] { ++moves; }));
    struct Case {
        int guideStep;
        bool reached;
    } cases[] = {{2, true}, {3, false}};
    for (const Case& c : cases) {
        moves = 0;
        CounterInfo::instance().guideStep = c.guideStep;
        FuncTriggerPoint* point =
            makeZone(FuncTriggerEnum::Portal, player->transform()->position() + glm::vec3(2, 0, 0));
        // A reached point destroys itself, so the test watches it through a reference that turns
        // empty and not through the raw pointer.
        engine::Ref<engine::SceneObject> object(point->gameObject());
        walkTo(point->transform()->position());
        EXPECT_EQ(moves, 0) << "a second passes first";
        Run(1.1);
        EXPECT_EQ(moves > 0, c.reached) << c.guideStep;
        EXPECT_EQ(!object, c.reached) << "the point goes once reached";
        // At step 3 the point is still there and would be in the way of later walking, so the test
        // removes it itself.
        if (object) engine::destroyImmediate(object.get());
        walkTo(player->transform()->position() - glm::vec3(2, 0, 0));
    }
}

}  // namespace
