/*
 * Exercises how objects, components, scenes and systems come into being, move, get copied and go
 * away. Weak Ref handles tell whether something still exists, and components write their hooks
 * into one shared event list that shows the order of teardown and switching. Ordinary destruction
 * takes effect at the end of a frame, so those tests call frames() before they look, while
 * destroyImmediate acts during the call. Scene tests register builder functions first and then
 * load them by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Filled by the components of several tests and emptied in SetUp. Tests that build a tree first
// clear it again, so that only the step under test is recorded.
std::vector<std::string> events;

class Probe : public ComponentBase<Probe> {
  public:
    std::string id;
    Ref<SceneObject> target;  // a reference into the same tree
    void OnDisable() override { events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { events.push_back(id + ".OnDestroy"); }
    // Called for the copies that instantiate makes. A target inside the copied tree is replaced by
    // its counterpart; one outside comes back unchanged.
    void remapReferences(const ObjectRemap& remap) override { target = remap.remap(target); }
};

class LifetimeTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
    }
};

TEST_F(LifetimeTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheSubtree) {
    auto* parent = SceneObject::create("P");
    auto* child = SceneObject::create("C", parent->transform());
    parent->addComponent<Probe>()->id = "p";
    child->addComponent<Probe>()->id = "c";
    // Refs can be asked whether their object is alive after it is gone, which the plain pointers
    // above cannot.
    Ref<SceneObject> pRef(parent), cRef(child);

    destroy(parent);
    EXPECT_TRUE(pRef.alive());  // still there until the frame ends
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_FALSE(pRef.alive());
    EXPECT_FALSE(cRef.alive());
    // The whole subtree is disabled, parent first, before the first OnDestroy. A component being
    // destroyed therefore finds the rest of its tree already switched off.
    EXPECT_EQ(events, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(eng().objectCount(), 0u);
}

TEST_F(LifetimeTest, ObjectDestroyingItselfInUpdateIsSafe) {
    struct SelfDestroyer : ComponentBase<SelfDestroyer> {
        bool immediate = false;
        int updates = 0;
        void Update() override {
            ++updates;
            // Both ways are tried from inside the Update pass: the deferred one leaves the object
            // in place until the frame ends, the immediate one removes it while the pass is still
            // going through the components.
            if (immediate)
                destroyImmediate(gameObject());
            else
                destroy(gameObject());
        }
    };
    auto* a = SceneObject::create("A")->addComponent<SelfDestroyer>();
    auto* b = SceneObject::create("B")->addComponent<SelfDestroyer>();
    b->immediate = true;
    Ref<SelfDestroyer> ra(a), rb(b);
    frames(1);
    EXPECT_FALSE(ra.alive());
    EXPECT_FALSE(rb.alive());
    // A further frame would run into any entry left behind in the passes by the destroyed
    // components.
    frames(1);
    EXPECT_EQ(eng().objectCount(), 0u);
}

TEST_F(LifetimeTest, BothSidesDestroyingEachOtherInOneCallbackIsSafe) {
    struct Mutual : ComponentBase<Mutual> {
        Ref<SceneObject> other;
        void Update() override {
            // The first object to update removes the other, whose own Update is still due in the
            // same pass, and then itself. The order matters: other is a member, so it must be read
            // before its owner is destroyed.
            destroyImmediate(other.get());
            destroyImmediate(gameObject());
        }
    };
    auto* a = SceneObject::create("A");
    auto* b = SceneObject::create("B");
    a->addComponent<Mutual>()->other = b;
    b->addComponent<Mutual>()->other = a;
    frames(2);
    EXPECT_EQ(eng().objectCount(), 0u);
}

TEST_F(LifetimeTest, DestroyedComponentLeavesObjectAlive) {
    auto* go = SceneObject::create("A");
    auto* p = go->addComponent<Probe>();
    p->id = "p";
    Ref<Probe> ref(p);
    destroy(p);
    frames(1);
    EXPECT_FALSE(ref.alive());
    // The lookup must forget the component as well, although the object that held it lives on.
    EXPECT_EQ(go->getComponent<Probe>(), nullptr);
    EXPECT_TRUE(Ref<SceneObject>(go).alive());
}

TEST_F(LifetimeTest, InstancingCopiesFieldsAndRepointsInternalReferences) {
    auto* root = SceneObject::create("Root");
    auto* inner = SceneObject::create("Inner", root->transform());
    inner->transform()->setLocalPosition({1, 2, 3});
    inner->setLayer(8);
    auto* outside = SceneObject::create("Outside");
    auto* probe = root->addComponent<Probe>();
    probe->id = "x";
    probe->target = inner;
    auto* probe2 = inner->addComponent<Probe>();
    // This target lies outside the copied tree, the counterpart to the internal one above: copies
    // must go on pointing at the same object.
    probe2->target = outside;

    SceneObject* copy1 = instantiate(*root);
    // A second copy from the same original shows that the first left it unchanged and that each
    // copy gets its own inner object.
    SceneObject* copy2 = instantiate(*root);
    for (SceneObject* copy : {copy1, copy2}) {
        ASSERT_NE(copy, root);
        auto* cp = copy->getComponent<Probe>();
        ASSERT_NE(cp, nullptr);
        EXPECT_EQ(cp->id, "x");
        Transform* copiedInner = copy->transform()->find("Inner");
        ASSERT_NE(copiedInner, nullptr);
        EXPECT_EQ(cp->target.get(), copiedInner->gameObject());  // into the copy, not the original
        EXPECT_EQ(copiedInner->localPosition(), glm::vec3(1, 2, 3));
        EXPECT_EQ(copiedInner->gameObject()->layer(), 8);
        EXPECT_EQ(copiedInner->gameObject()->getComponent<Probe>()->target.get(), outside);  // outside stays
    }
    EXPECT_NE(copy1->getComponent<Probe>()->target.get(), copy2->getComponent<Probe>()->target.get());
}

TEST_F(LifetimeTest, PersistentObjectsSurviveSceneChanges) {
    SceneManager::registerScene("test-a", [](Scene&) { SceneObject::create("InA"); });
    SceneManager::registerScene("test-b", [](Scene&) { SceneObject::create("InB"); });
    std::vector<std::string> unloaded;
    // The callback holds a reference to the local list, so it has to be removed before this test
    // returns; a later scene change would otherwise write to a dead vector.
    auto id = SceneManager::addSceneUnloaded([&](Scene& s) { unloaded.push_back(s.name()); });
    SceneManager::loadScene("test-a");
    auto* keeper = SceneObject::create("Keeper");
    dontDestroyOnLoad(keeper);
    // The Ref is taken while the scene is loaded, so it can tell afterwards that the object went
    // away with it.
    Ref<SceneObject> inA(findObject("InA"));
    ASSERT_TRUE(inA.alive());
    SceneManager::loadScene("test-b");
    EXPECT_FALSE(inA.alive());
    EXPECT_TRUE(Ref<SceneObject>(keeper).alive());
    EXPECT_TRUE(keeper->isPersistent());
    EXPECT_NE(findObject("InB"), nullptr);
    // One entry only: loading "test-a" reported no unloaded scene, and loading "test-b" reported
    // the one it replaced.
    EXPECT_EQ(unloaded, (std::vector<std::string>{"test-a"}));
    SceneManager::removeCallback(id);
}

// The game's first scene makes its event system persistent while the scene is being built; that
// object leaves the scene whose end-of-build refresh wakes everything, and must still come alive.
TEST_F(LifetimeTest, AnObjectMadePersistentWhileASceneIsBuiltStillWakesUp) {
    struct Counter : ComponentBase<Counter> {
        int enabled = 0, updates = 0;
        void OnEnable() override { ++enabled; }
        void Update() override { ++updates; }
    };
    Ref<Counter> kept, stayed;
    SceneManager::registerScene("test-persist", [&](Scene&) {
        SceneObject* keeper = SceneObject::create("Keeper");
        // Persistence comes before the component is added, so the counter is never part of the
        // scene being built. "InScene" takes the usual path for comparison.
        dontDestroyOnLoad(keeper);
        kept = keeper->addComponent<Counter>();
        stayed = SceneObject::create("InScene")->addComponent<Counter>();
    });
    SceneManager::loadScene("test-persist");
    frames(2);
    for (Counter* c : {kept.get(), stayed.get()}) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isActiveAndEnabled()) << c->gameObject()->name();
        // Exactly one: 0 would mean the object never woke, 2 that it was woken both on its own and
        // by the scene.
        EXPECT_EQ(c->enabled, 1) << c->gameObject()->name();
        EXPECT_EQ(c->updates, 2) << c->gameObject()->name();
    }
}

TEST_F(LifetimeTest, AsyncSceneLoadHoldsAtNinetyPercentUntilAllowed) {
    SceneManager::registerScene("test-async", [](Scene&) { SceneObject::create("Built"); });
    auto op = SceneManager::loadSceneAsync("test-async");
    ASSERT_NE(op, nullptr);
    // Set before any frame runs, or the load could finish before it is held.
    op->setAllowSceneActivation(false);
    EXPECT_EQ(op->progress(), 0.0f);
    frames(3);
    // However many frames pass, progress stays at 0.9 and the builder is not run until activation
    // is allowed, so "Built" cannot be found yet.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(findObject("Built"), nullptr);
    op->setAllowSceneActivation(true);
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(findObject("Built"), nullptr);
    EXPECT_EQ(SceneManager::activeScene()->name(), "test-async");
}

TEST_F(LifetimeTest, FindObjectOfTypeSkipsInactiveUnlessAskedAndNeverSeesAssets) {
    auto* go = SceneObject::create("A");
    go->addComponent<Probe>();
    go->setActive(false);
    EXPECT_EQ(findObjectOfType<Probe>(), nullptr);
    EXPECT_NE(findObjectOfType<Probe>(true), nullptr);
    auto* holder = SceneObject::create("Assets");
    holder->setAssetHolder(true);
    // Moving the object under an asset holder hides it even from a search that includes inactive
    // objects: the flag of an ancestor is enough.
    go->transform()->setParent(holder->transform());
    EXPECT_EQ(findObjectOfType<Probe>(true), nullptr);
    EXPECT_TRUE(findObjectsOfType<Probe>(true).empty());
}

}  // namespace

namespace {

class Switch : public ComponentBase<Switch> {
  public:
    void OnEnable() override { events.push_back("on"); }
    void OnDisable() override { events.push_back("off"); }
};

// A move switches the object's components exactly when it changes whether the object is active
// in the hierarchy; a move between two active (or two inactive) parents switches nothing.
TEST_F(LifetimeTest, AMoveSwitchesComponentsOnlyWhenTheObjectsActivityChanges) {
    struct Case {
        bool fromActive, toActive, selfActive;
        std::vector<std::string> expected;
    };
    for (const Case& c :
         {Case{true, true, true, {}}, Case{true, false, true, {"off"}}, Case{false, true, true, {"on"}},
          Case{false, false, true, {}}, Case{true, false, false, {}}, Case{false, true, false, {}}}) {
        // The trace reads as three digits: "101" is an active old parent, an inactive new one and
        // an object that is itself switched on.
        SCOPED_TRACE(std::to_string(c.fromActive) + std::to_string(c.toActive) +
                     std::to_string(c.selfActive));
        auto* from = SceneObject::create("from");
        auto* to = SceneObject::create("to");
        auto* go = SceneObject::create("go");
        auto* child = SceneObject::create("child");
        child->transform()->setParent(go->transform());
        // The component sits one level below the moved object, so the change has to travel down
        // the tree to reach it.
        child->addComponent<Switch>();
        go->transform()->setParent(from->transform());
        go->setActive(c.selfActive);
        from->setActive(c.fromActive);
        to->setActive(c.toActive);
        // Building the tree and setting the flags fires hooks too; only those of the move are to
        // be compared.
        events.clear();
        go->transform()->setParent(to->transform(), false);
        EXPECT_EQ(events, c.expected);
        // The old parent no longer matters. For "011" the result is active, as both the new parent
        // and the object are on; for "010" the object's own flag keeps it off.
        EXPECT_EQ(child->getComponent<Switch>()->isActiveAndEnabled(), c.toActive && c.selfActive);
        destroyImmediate(from);
        // The moved object and its child now belong to "to" and go with it, so the next case
        // starts without leftovers.
        destroyImmediate(to);
    }
}

class Relay : public ComponentBase<Relay> {
  public:
    std::string id;
    // Does not own the object; null means that nothing else is switched off.
    SceneObject* alsoOff = nullptr;  // switched off from this one's OnDisable
    void OnDisable() override {
        // The id is logged before the nested switch, so it stands ahead of everything the inner
        // walk adds.
        events.push_back(id);
        if (alsoOff) alsoOff->setActive(false);
    }
};

// A component switched off during a walk may switch off another tree: that walk runs inside the
// first, and afterwards the first goes on with the children it had left.
TEST_F(LifetimeTest, AWalkStartedInsideAWalkLeavesTheOuterOneWhole) {
    auto make = [](const char* name, Transform* parent, SceneObject* alsoOff = nullptr) {
        auto* o = SceneObject::create(name);
        if (parent) o->transform()->setParent(parent);
        auto* relay = o->addComponent<Relay>();
        relay->id = name;
        relay->alsoOff = alsoOff;
        return o;
    };
    auto* other = make("other", nullptr);
    make("other.1", other->transform());
    // The inner call runs first, since its result is the parent: "other.3" becomes a child of
    // "other", and "other.2" a child of "other.3". That is why 3 comes before 2 in the expected
    // list.
    make("other.2", make("other.3", other->transform())->transform());
    auto* root = make("root", nullptr);
    make("root.1", root->transform(), other);
    make("root.2", make("root.3", root->transform())->transform());
    events.clear();
    root->setActive(false);
    // The walk goes depth first. At "root.1" the whole "other" tree is switched off, and then the
    // outer walk picks up "root.3" and its child. If the two walks shared their list of pending
    // children, those last entries could be lost or repeated.
    EXPECT_EQ(events, (std::vector<std::string>{"root", "root.1", "other", "other.1", "other.3", "other.2",
                                                "root.3", "root.2"}));
}

// Two empty types that differ only in identity, enough to tell whether lookups keep them apart.
struct CountingSystem : System {};
struct OtherSystem : System {};

// The engine remembers which system answers a type; every change of the systems must show.
TEST_F(LifetimeTest, SystemsAreFoundAfterEveryAddRemoveAndShutdown) {
    Engine& e = Engine::instance();
    // Asking before anything is added gives the engine a miss to remember, which the next line
    // must overturn.
    EXPECT_EQ(e.getSystem<CountingSystem>(), nullptr);
    auto* first = e.ensureSystem<CountingSystem>();
    EXPECT_EQ(e.getSystem<CountingSystem>(), first);
    EXPECT_EQ(e.getSystem<OtherSystem>(), nullptr) << "a miss is not mixed up with another type";
    e.removeSystem(first);
    EXPECT_EQ(e.getSystem<CountingSystem>(), nullptr);
    // addSystem takes over the unique_ptr and returns a pointer to the base type. The cast is
    // valid because the object was created as a CountingSystem on this line.
    auto* second = static_cast<CountingSystem*>(e.addSystem(std::make_unique<CountingSystem>()));
    EXPECT_EQ(e.getSystem<CountingSystem>(), second);
    e.shutdown();
    EXPECT_EQ(e.getSystem<CountingSystem>(), nullptr);
}

}  // namespace
