// [engine][physics] trigger zones: enter, stay and exit on both objects

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Drives physics steps and checks which trigger callbacks reach the two objects of a contact. A
// recorder component is attached to one side or both, the scene is arranged with boxes or a mover,
// steps() advances the simulation, and the test then reads the recorder's counters and log.
// Contacts are compared between steps, so a position or enabled state changed by a test shows up
// only after the next steps() call. Names in the log come from the partner object, which is why
// the expected strings depend on what each box was called.
class TriggerRecorder : public ComponentBase<TriggerRecorder> {
  public:
    int enters = 0, stays = 0, exits = 0;
    // Holds enters and exits in the order they arrived. Stays are only counted, so an expected log
    // does not depend on how many steps a contact lasted.
    std::vector<std::string> log;
    std::function<void(Collider*)> onEnter;
    void OnTriggerEnter(Collider* other) override {
        ++enters;
        log.push_back("enter " + other->gameObject()->name());
        // Runs last because the callback may destroy the partner; its name has been logged by
        // then, and other is not touched afterwards.
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider* other) override {
        ++exits;
        log.push_back("exit " + other->gameObject()->name());
    }
};

class TriggerTest : public physicstest::PhysicsTest {
  protected:
    // With the default size a zone reaches 1 unit from pos along each axis. Each zone gets the
    // name "zone", which the expected logs rely on.
    SceneObject* zone(glm::vec3 pos, glm::vec3 size = {2, 2, 2}) {
        auto* z = box("zone", pos, size);
        z->getComponent<BoxCollider>()->setTrigger(true);
        return z;
    }
};

TEST_F(TriggerTest, MoverWalkingThroughAZoneEntersOnceAndExitsOnce) {
    auto* z = zone({5, 1, 0});
    auto* zoneRec = z->addComponent<TriggerRecorder>();
    auto* cc = mover({0, 0, 0});
    auto* playerRec = cc->gameObject()->addComponent<TriggerRecorder>();
    // The moves add up to 10 units along x. The zone covers x from 4 to 6, so the mover starts and
    // ends clear of it and both edges are crossed.
    for (int i = 0; i < 100; ++i) {
        cc->move({0.1f, 0, 0});
        steps(1);
    }
    EXPECT_EQ(zoneRec->log, (std::vector<std::string>{"enter Player", "exit Player"}));
    EXPECT_EQ(playerRec->log, (std::vector<std::string>{"enter zone", "exit zone"}));
    // Inside for about (2 + 1) / 0.1 steps, minus the entering one.
    EXPECT_GT(zoneRec->stays, 25);
    EXPECT_LT(zoneRec->stays, 31);
    EXPECT_EQ(zoneRec->stays, playerRec->stays);
}

TEST_F(TriggerTest, StandingStillInsideDoesNotEnterAgain) {
    auto* rec = zone({0, 1, 0})->addComponent<TriggerRecorder>();
    mover({0, 0, 0});
    steps(30);
    EXPECT_EQ(rec->enters, 1);
    EXPECT_EQ(rec->exits, 0);
    // The first of the 30 steps reports the enter and no stay, which leaves 29 stays.
    EXPECT_EQ(rec->stays, 29);
}

TEST_F(TriggerTest, StaticAndKinematicObjectsCountToo) {
    auto* rec = zone({0, 0, 0})->addComponent<TriggerRecorder>();
    auto* pillar = box("pillar", {10, 0, 0});
    auto* lift = box("lift", {-10, 0, 0});
    lift->addComponent<Rigidbody>()->setKinematic(true);
    steps(2);
    EXPECT_EQ(rec->enters, 0);
    // Both objects are placed by transform instead of being moved by forces, so the next step has
    // to notice the new positions. The zone covers x from -1 to 1, and 0.5 and -0.5 both lie
    // inside.
    pillar->transform()->setPosition({0.5f, 0, 0});
    lift->transform()->setPosition({-0.5f, 0, 0});
    steps(2);
    // The order counts as well: pillar was created before lift and is expected to be reported
    // first.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter pillar", "enter lift"}));
    pillar->transform()->setPosition({10, 0, 0});
    steps(1);
    EXPECT_EQ(rec->log.back(), "exit pillar");
    // The lift is still inside, so only the pillar's contact may have ended.
    EXPECT_EQ(rec->exits, 1);
}

TEST_F(TriggerTest, FallingBodyEntersAZoneBelow) {
    auto* rec = zone({0, 0, 0}, {4, 1, 4})->addComponent<TriggerRecorder>();
    // The zone spans y from -0.5 to 0.5. The crate's lower face starts at 2.75 and has to fall
    // 2.25 to touch it; the upper face has left once the centre is below -0.75.
    auto* crate = box("crate", {0, 3, 0}, glm::vec3(0.5f));
    crate->addComponent<Rigidbody>();
    steps(50);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter crate", "exit crate"}));
}

TEST_F(TriggerTest, DisablingAColliderInsideEndsTheContact) {
    auto* z = zone({0, 0, 0});
    auto* rec = z->addComponent<TriggerRecorder>();
    auto* visitor = box("visitor", {0, 0, 0}, glm::vec3(0.5f));
    auto* visitorRec = visitor->addComponent<TriggerRecorder>();
    steps(2);
    // The visitor does not move, so the exits can only come from the collider being switched off.
    visitor->getComponent<BoxCollider>()->setEnabled(false);
    steps(2);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter visitor", "exit visitor"}));
    EXPECT_EQ(visitorRec->log, (std::vector<std::string>{"enter zone", "exit zone"}));
    visitor->getComponent<BoxCollider>()->setEnabled(true);
    steps(1);
    EXPECT_EQ(rec->enters, 2);
    // A deactivated visitor hears nothing, the zone still hears it leave.
    visitor->setActive(false);
    steps(1);
    EXPECT_EQ(rec->exits, 2);
    // Still the one exit from the disabling above; the second exit was heard by the zone alone.
    EXPECT_EQ(visitorRec->exits, 1);
}

TEST_F(TriggerTest, DestroyingEitherSideFromTheCallbackIsSafe) {
    auto* z = zone({0, 0, 0});
    auto* rec = z->addComponent<TriggerRecorder>();
    // The zone destroys "first" at once; "second" has the zone destroyed at the end of the frame.
    rec->onEnter = [](Collider* other) {
        if (other->gameObject()->name() == "first") destroyImmediate(other->gameObject());
    };
    auto* first = box("first", {0, 0, 0}, glm::vec3(0.5f));
    // This pointer dangles once the zone's callback has destroyed "first", so it must not be
    // dereferenced after the step. The same holds for rec when the zone goes at the end of that
    // step.
    auto* firstRec = first->addComponent<TriggerRecorder>();
    auto* second = box("second", {0.2f, 0, 0}, glm::vec3(0.5f));
    second->addComponent<TriggerRecorder>()->onEnter = [](Collider* other) { destroy(other->gameObject()); };
    steps(1);
    EXPECT_EQ(findObject("first"), nullptr);
    EXPECT_EQ(findObject("zone"), nullptr);
    // The recorder is fetched again from "second", the one object of the three that survives. Its
    // enter from the zone must arrive even though another contact's partner was destroyed in the
    // same step.
    EXPECT_EQ(second->getComponent<TriggerRecorder>()->log, (std::vector<std::string>{"enter zone"}));
    steps(2);
    // Nobody is told about a partner that no longer exists.
    EXPECT_EQ(second->getComponent<TriggerRecorder>()->log, (std::vector<std::string>{"enter zone"}));
    (void)firstRec;
}

TEST_F(TriggerTest, TwoTriggersTellEachOtherOnce) {
    auto* a = zone({0, 0, 0});
    auto* b = zone({1, 0, 0});
    // Both boxes come from zone() with the same name, so one is renamed to tell the two logs
    // apart. Their x ranges, -1 to 1 and 0 to 2, overlap.
    b->setName("other");
    auto* ra = a->addComponent<TriggerRecorder>();
    auto* rb = b->addComponent<TriggerRecorder>();
    steps(1);
    // A single entry shows that the pair is reported once, not once as (a, b) and again as (b, a).
    EXPECT_EQ(ra->log, (std::vector<std::string>{"enter other"}));
    EXPECT_EQ(rb->log, (std::vector<std::string>{"enter zone"}));
}

// Overrides only the exit hook, out of public view: it must still count as listening.
class ExitOnly : public ComponentBase<ExitOnly> {
  public:
    int exits = 0;

  private:
    void OnTriggerExit(Collider*) override { ++exits; }
};

TEST_F(TriggerTest, ContactsAreTrackedWhereEitherSideListens) {
    // Listening is decided from the type at compile time, so a private override must be detected
    // as well, and components without trigger hooks must yield a false result.
    static_assert(triggerHooksOf<ExitOnly>() && triggerHooksOf<TriggerRecorder>());
    static_assert(!triggerHooksOf<Rigidbody>() && !triggerHooksOf<BoxCollider>());
    zone({0, 0, 0});
    auto* visitor = box("visitor", {0.5f, 0, 0});
    auto* quiet = box("quiet", {-0.5f, 0, 0});
    auto* exitOnly = quiet->addComponent<ExitOnly>();
    steps(2);
    // The visitor's contact has no listener; the quiet box's exit-only listener makes its own count.
    quiet->transform()->setPosition({-10, 0, 0});
    steps(1);
    // The exit arrives although this component has no enter hook, so the contact must have been
    // recorded when it began.
    EXPECT_EQ(exitOnly->exits, 1);
    // A listener added while the visitor is inside hears of the contact as a new one.
    auto* late = visitor->addComponent<TriggerRecorder>();
    steps(2);
    EXPECT_EQ(late->log, (std::vector<std::string>{"enter zone"}));
    // The first of the two steps gives the enter and the second the stay. Had the contact been
    // carried over from before the listener existed, there would be a stay and no enter.
    EXPECT_EQ(late->stays, 1);
}

TEST_F(TriggerTest, CollidersOfTheSameObjectDoNotTrigger) {
    auto* z = zone({0, 0, 0});
    // The sphere shares the zone's position and overlaps its box, so only the common owner keeps
    // the pair from being reported.
    z->addComponent<SphereCollider>();
    auto* rec = z->addComponent<TriggerRecorder>();
    steps(2);
    EXPECT_EQ(rec->enters, 0);
}

}  // namespace

namespace {

class TriggerRidingTest : public physicstest::PhysicsTest {};

TEST_F(TriggerRidingTest, TriggerOnAFallingBodyFollowsIt) {
    auto* floor = box("floor", {0, -0.5f, 0}, {4, 1, 4});
    // Here the listener sits on the solid box and the trigger is the falling partner; the
    // callbacks must reach the non-trigger side too.
    auto* rec = floor->addComponent<TriggerRecorder>();
    auto* sensor = box("sensor", {0, 3, 0}, glm::vec3(0.5f));
    sensor->getComponent<BoxCollider>()->setTrigger(true);
    sensor->addComponent<Rigidbody>();
    // The sensor's lower face starts at 2.75 above the floor's top at y = 0, and ten steps are too
    // few to cover that.
    steps(10);
    EXPECT_EQ(rec->enters, 0);
    steps(60);  // falls through the floor: a trigger stops nothing
    EXPECT_LT(sensor->transform()->position().y, -1.0f);
    // The exit requires the sensor's upper face to pass the floor's underside at y = -1, which
    // puts its centre below -1.25.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter sensor", "exit sensor"}));
}

TEST_F(TriggerRidingTest, InstancedZonesAndVisitorsWork) {
    auto* original = box("zone", {0, 0, 0});
    original->getComponent<BoxCollider>()->setTrigger(true);
    // Switched off before copying, so the copy can be moved to x = 10 before it is activated and
    // takes no part in the physics at the origin.
    original->setActive(false);
    original->addComponent<TriggerRecorder>();
    SceneObject* copy = instantiate(*original);
    copy->transform()->setPosition({10, 0, 0});
    copy->setActive(true);
    box("visitor", {10, 0, 0}, glm::vec3(0.5f));
    steps(1);
    // This needs both the trigger flag and the recorder to have been carried over by
    // instantiate().
    EXPECT_EQ(copy->getComponent<TriggerRecorder>()->enters, 1);
    EXPECT_EQ(original->getComponent<TriggerRecorder>()->enters, 0);
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 0.5f).size(), 0u);  // the inactive original
}

}  // namespace
