/*
 * Exercises the object pools from registering a template through Pop, Push and reuse to
 * destruction, including effects that return themselves. InitPool ties a pool name to a template,
 * Pop takes a rested object from the head of the cache or else makes a copy, and Push parks the
 * object inactive under a shared root. The pools are singletons, so the fixture empties them
 * before and after a test. Time is stepped by hand in frames of 1/30 s, which lets freeze and show
 * times be checked to the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "framework/coroutine/CoroutineTaskManager.h"
#include "framework/monopool/MonoPool.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/monopool/MonoPoolRoot.h"
#include "tests/framework/monopool/PoolItems.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace BaseFramework;

namespace {

class MonoPoolTest : public bftest::EngineTest {
  protected:
    // The base comes first because the rest needs a running engine. Pools are reached through
    // instance() and outlive a single test, so leftovers are cleared here. The ASSERT is fatal: if
    // the resource root is refused, the test body does not run.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPoolItemsOnce();
        MonoPool<PoolBall>::instance().Clear();
        MonoPool<PoolSpark>::instance().Clear();
        engine::Templates::reset();
        engine::Resources::reset();
        ASSERT_TRUE(engine::Resources::setRoot(BF_POOL_FIXTURES));
    }
    // Tasks and pools are dealt with while the engine still exists, so the base TearDown has to
    // stay last.
    void TearDown() override {
        TaskHelper::CheckAndRecycle();
        MonoPool<PoolBall>::instance().Clear();
        MonoPool<PoolSpark>::instance().Clear();
        engine::Templates::reset();
        engine::Resources::reset();
        EngineTest::TearDown();
    }

    // A template like the resources keep them: active itself, under an inactive holder, so
    // nothing of it wakes and its copies come out active.
    PoolBall* makeTemplate(const std::string& name) {
        engine::SceneObject* holder = engine::SceneObject::create("Templates");
        holder->setActive(false);
        engine::SceneObject* original = engine::SceneObject::create(name, holder->transform());
        PoolBall* ball = original->addComponent<PoolBall>();
        ball->label = "direct";
        return ball;
    }

    // Parked objects are children of this transform, and a reused one stays there until its caller
    // moves it.
    static engine::Transform* poolRoot() { return MonoPoolRoot::instance()->transform(); }

    bftest::LogCapture log;
};

TEST_F(MonoPoolTest, PreparedObjectsRestSoAnImmediatePopMakesAThird) {
    // Prepare makes the copies and returns them at once, so their freeze time starts now. With no
    // frame in between, the head of the cache has rested 0 s of its 0.05 s, and Pop has to make a
    // new object.
    PoolHelper::InitPool<PoolBall>(makeTemplate("Ball"));
    PoolHelper::Prepare<PoolBall>("Ball", 2);
    auto* pool = MonoPool<PoolBall>::instance().Find("Ball");
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->CachedCount(), 2u);
    std::vector<PoolBall*> prepared;
    // Prepare hands nothing back, so the parked objects are picked up from under the root.
    for (auto* o : poolRoot()->children()) prepared.push_back(o->gameObject()->getComponent<PoolBall>());
    ASSERT_EQ(prepared.size(), 2u);
    for (PoolBall* b : prepared) {
        EXPECT_EQ(b->shown, 1);
        EXPECT_EQ(b->recycled, 1);
        EXPECT_FALSE(b->recycledFlagAtShow);  // a new object sees the flag unset
        EXPECT_FALSE(b->gameObject()->activeSelf());
    }

    PoolBall* third = PoolHelper::Pop<PoolBall>("Ball");
    EXPECT_EQ(std::count(prepared.begin(), prepared.end(), third), 0);
    EXPECT_EQ(pool->CachedCount(), 2u);
}

TEST_F(MonoPoolTest, AReturnedObjectIsReusedOnlyAfterItsFreezeTime) {
    struct Case {
        int framesAfterReturn;
        bool reused;
    };
    // Frames of 1/30 s against the default 0.05 s: the same frame and one frame later are too early.
    for (Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE(c.framesAfterReturn);
        // Without this, an object left from the previous case could be popped and the result would
        // no longer depend on this case's frame count. One frame is about 0.033 s, below 0.05 s;
        // two are about 0.067 s, above it.
        MonoPool<PoolBall>::instance().Clear();
        PoolHelper::InitPool<PoolBall>(makeTemplate("Ball"));
        PoolBall* first = PoolHelper::Pop<PoolBall>("Ball");
        first->ReturnToPool();
        frames(c.framesAfterReturn);
        PoolBall* next = PoolHelper::Pop<PoolBall>("Ball");
        EXPECT_EQ(next == first, c.reused);
        if (!c.reused) continue;
        // A reused object comes back still inactive and still under the root, unlike a new copy,
        // so the caller has to place and activate it. OnShow runs before the recycled flag is
        // cleared: the hook sees true, the caller afterwards sees false.
        EXPECT_FALSE(next->gameObject()->activeSelf());
        EXPECT_EQ(next->transform()->parent(), poolRoot());
        EXPECT_TRUE(next->recycledFlagAtShow);
        EXPECT_FALSE(next->isRecycled());
    }
}

TEST_F(MonoPoolTest, OnlyTheHeadOfTheCacheIsTested) {
    PoolHelper::InitPool<PoolBall>(makeTemplate("Ball"));
    PoolBall* slow = PoolHelper::Pop<PoolBall>("Ball");
    PoolBall* quick = PoolHelper::Pop<PoolBall>("Ball");
    // The order of the two returns matters: slow goes in first and becomes the head. Its 10 s hold
    // back quick as well, so Pop makes a third object and both stay cached.
    slow->freeze = 10.0f;
    slow->ReturnToPool();
    quick->ReturnToPool();
    frames(6);  // 0.2 s: quick has rested, but it waits behind slow
    PoolBall* next = PoolHelper::Pop<PoolBall>("Ball");
    EXPECT_NE(next, slow);
    EXPECT_NE(next, quick);
    EXPECT_EQ(MonoPool<PoolBall>::instance().Find("Ball")->CachedCount(), 2u);
}

TEST_F(MonoPoolTest, NewCopiesAreNamedLikeTheTemplateAndComeOutActiveAtTheTop) {
    PoolHelper::InitPool<PoolBall>(makeTemplate("Ball"));
    PoolBall* ball = PoolHelper::Pop<PoolBall>("Ball");
    EXPECT_EQ(ball->gameObject()->name(), "Ball");
    // The label was set on the template, so finding it here shows that the copy took over the
    // component's value.
    EXPECT_EQ(ball->label, "direct");
    EXPECT_EQ(ball->transform()->parent(), nullptr);
    EXPECT_TRUE(ball->gameObject()->activeInHierarchy());
    EXPECT_FALSE(ball->isRecycled());
}

TEST_F(MonoPoolTest, ParkingKeepsTheLocalValuesNotTheWorldPlacement) {
    PoolHelper::InitPool<PoolBall>(makeTemplate("Ball"));
    engine::SceneObject* level = engine::SceneObject::create("Level");
    level->transform()->setPosition({100, 0, 0});
    PoolBall* ball = PoolHelper::Pop<PoolBall>("Ball");
    // The ball has local position (1, 2, 3) under a level at x = 100. Parking moves it to the root
    // with the local numbers unchanged, so it no longer keeps its place relative to the level;
    // whoever reuses it must set position and scale again.
    ball->transform()->setParent(level->transform(), false);
    ball->transform()->setLocalPosition({1, 2, 3});
    ball->transform()->setLocalScale({2, 2, 2});
    ball->ReturnToPool();
    EXPECT_EQ(ball->transform()->parent(), poolRoot());
    EXPECT_EQ(ball->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(ball->transform()->localScale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(ball->gameObject()->activeSelf());
    EXPECT_TRUE(ball->isRecycled());
    EXPECT_TRUE(MonoPoolRoot::instance()->gameObject()->isPersistent());
}

TEST_F(MonoPoolTest, ReturningTwiceOrReturningWhatIsGoneIsRefusedQuietly) {
    PoolHelper::InitPool<PoolBall>(makeTemplate("Ball"));
    auto& pools = MonoPool<PoolBall>::instance();
    PoolBall* ball = PoolHelper::Pop<PoolBall>("Ball");
    PoolBall* doomed = PoolHelper::Pop<PoolBall>("Ball");
    EXPECT_TRUE(pools.Push(ball));
    // The second Push is refused before the recycle hook, so the counter stays at 1 and the cache
    // gets no duplicate that could be handed out twice.
    EXPECT_FALSE(pools.Push(ball));
    EXPECT_EQ(ball->recycled, 1);
    EXPECT_FALSE(pools.Push(nullptr));
    // The doomed object was popped but never returned. Once destroyed it is refused like null,
    // with no error logged, and the cache still holds just the one ball.
    engine::destroy(doomed->gameObject());
    EXPECT_FALSE(pools.Push(doomed));
    EXPECT_EQ(pools.Find("Ball")->CachedCount(), 1u);
    EXPECT_TRUE(log.lines(engine::LogChannel::Error).empty());
}

TEST_F(MonoPoolTest, RecycleCallbacksRunOnceInOrder) {
    PoolHelper::InitPool<PoolBall>(makeTemplate("Ball"));
    PoolBall* ball = PoolHelper::Pop<PoolBall>("Ball");
    std::vector<int> ran;
    // Callbacks belong to one use of the object: they run in the order they were added and are
    // then dropped. The second return therefore leaves the count at 2, and a caller that wants
    // another notice must register again after Pop.
    ball->OnRecycle([&] { ran.push_back(1); });
    ball->OnRecycle([&] { ran.push_back(2); });
    ball->ReturnToPool();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    frames(3);
    ASSERT_EQ(PoolHelper::Pop<PoolBall>("Ball"), ball);
    ball->ReturnToPool();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(MonoPoolTest, PoolsLoadTheirTemplateByFolderAndNameOnce) {
    PoolHelper::InitPool<PoolBall>("Ball", "PoolPrototype/Test");
    // The name alone identifies the pool, so both repeated calls leave the first registration in
    // place. The Other folder is not even loaded, and the label read below comes from Test.
    PoolHelper::InitPool<PoolBall>("Ball", "PoolPrototype/Test");
    PoolHelper::InitPool<PoolBall>("Ball", "PoolPrototype/Other");
    EXPECT_TRUE(engine::Templates::isLoaded("PoolPrototype/Test/Ball"));
    EXPECT_FALSE(engine::Templates::isLoaded("PoolPrototype/Other/Ball"));
    PoolBall* ball = PoolHelper::Pop<PoolBall>("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->label, "test");
    // The copy has to carry the pool's name, since a return looks up the pool by the object's
    // name.
    EXPECT_EQ(ball->gameObject()->name(), "Ball");
    ball->ReturnToPool();
    frames(3);
    EXPECT_EQ(PoolHelper::Pop<PoolBall>("Ball"), ball);
}

TEST_F(MonoPoolTest, CallsWithoutANameUseTheTypeName) {
    // A single string is the folder here; the template name and the pool name both become
    // PoolBall.
    PoolHelper::InitPool<PoolBall>("PoolPrototype/Test");
    EXPECT_TRUE(MonoPool<PoolBall>::instance().IsInited());
    EXPECT_TRUE(MonoPool<PoolBall>::instance().IsInited("PoolBall"));
    PoolHelper::Prepare<PoolBall>(1);
    PoolBall* ball = PoolHelper::Pop<PoolBall>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->label, "by type");
    // The object prepared just before is still resting, so this Pop made a second one. The parked
    // object is not among the showing items.
    EXPECT_EQ(PoolHelper::GetShowingItems<PoolBall>(), std::vector<PoolBall*>{ball});
    ball->ReturnToPool();
    EXPECT_TRUE(PoolHelper::GetShowingItems<PoolBall>().empty());
}

TEST_F(MonoPoolTest, AMissingTemplateIsAnArgumentErrorAndRegistersNothing) {
    try {
        PoolHelper::InitPool<PoolBall>("Ball", "PoolPrototype/Nope");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "[PoolBall] PoolPrototype/Nope/Ball prefab is null");
    }
    // The failed call leaves no half-registered pool behind, so a later Pop fails just as it does
    // for an unknown name.
    EXPECT_FALSE(MonoPool<PoolBall>::instance().IsInited("Ball"));
    EXPECT_THROW(PoolHelper::Pop<PoolBall>("Ball"), NullReferenceError);
}

TEST_F(MonoPoolTest, ATemplateWithoutTheComponentGivesNoObject) {
    // Registration succeeds because the template itself loads. The lack of the component is
    // noticed when a copy is wanted, and Pop then logs an error and gives null instead of
    // throwing.
    PoolHelper::InitPool<PoolBall>("Plain", "PoolPrototype/Test");
    EXPECT_EQ(PoolHelper::Pop<PoolBall>("Plain"), nullptr);
    EXPECT_TRUE(log.contains(engine::LogChannel::Error,
                             "[MonoPool] [Create], PoolBall, Plain, template has no PoolBall"));
}

TEST_F(MonoPoolTest, UnknownPoolsAreLoggedAndPopAndPushAlsoFail) {
    PoolHelper::InitPool<PoolBall>(makeTemplate("Ball"));
    PoolBall* renamed = PoolHelper::Pop<PoolBall>("Ball");
    // Push finds the pool by the object's current name, so renaming a handed-out object cuts it
    // off from its pool.
    renamed->gameObject()->setName("Renamed");
    struct Case {
        const char* what;
        std::function<void()> call;
        bool throws;
        std::string line;
    };
    // Pop and Push cannot go on without a pool and throw the same text that they log. Prepare and
    // GetShowingItems log and return, the latter with an empty list.
    const std::vector<Case> cases{
        {"pop", [] { PoolHelper::Pop<PoolBall>("Unknown"); }, true,
         "[MonoPool] [Pop], PoolBall, Unknown, this pool UnInit"},
        {"pop by type", [] { PoolHelper::Pop<PoolBall>(); }, true,
         "[MonoPool] [Pop], PoolBall, PoolBall, this pool UnInit"},
        {"push of a renamed object", [&] { renamed->ReturnToPool(); }, true,
         "[MonoPool] [Push], PoolBall, Renamed, this pool UnInit"},
        {"prepare", [] { PoolHelper::Prepare<PoolBall>("Unknown", 2); }, false,
         "[MonoPool] [Prepare], PoolBall, Unknown, this pool UnInit"},
        {"showing items", [] { EXPECT_TRUE(PoolHelper::GetShowingItems<PoolBall>("Unknown").empty()); },
         false, "[MonoPool] [GetShowingItems], PoolBall, Unknown, this pool UnInit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing for each case lets the last check demand exactly one error line from this call.
        log.clear();
        if (c.throws) {
            try {
                c.call();
                ADD_FAILURE() << "no error";
            } catch (const NullReferenceError& e) {
                EXPECT_EQ(e.what(), c.line);
            }
        } else {
            EXPECT_NO_THROW(c.call());
        }
        EXPECT_EQ(log.lines(engine::LogChannel::Error), std::vector<std::string>{c.line});
    }
    // The refused return must leave the object in use, and asking for an unknown pool must not
    // create it.
    EXPECT_FALSE(renamed->isRecycled());
    EXPECT_FALSE(MonoPool<PoolBall>::instance().IsInited("Unknown"));
}

TEST_F(MonoPoolTest, ShowingItemsAreASnapshot) {
    PoolHelper::InitPool<PoolBall>(makeTemplate("Ball"));
    PoolBall* a = PoolHelper::Pop<PoolBall>("Ball");
    PoolBall* b = PoolHelper::Pop<PoolBall>("Ball");
    std::vector<PoolBall*> showing = PoolHelper::GetShowingItems<PoolBall>("Ball");
    a->ReturnToPool();
    // Both lists are sorted because the order of the showing items is not part of what is tested.
    std::sort(showing.begin(), showing.end());
    std::vector<PoolBall*> expected{a, b};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(showing, expected);
    EXPECT_EQ(PoolHelper::GetShowingItems<PoolBall>("Ball"), std::vector<PoolBall*>{b});
}

TEST_F(MonoPoolTest, DestroyingAllObjectsKeepsThePoolForNewCopies) {
    PoolHelper::InitPool<PoolBall>("Ball", "PoolPrototype/Test");
    // Ref is used because alive() is asked after the objects are gone, when a raw pointer could
    // not tell. One object is cached and one is out, so both of the pool's books are covered.
    engine::Ref<PoolBall> cached = PoolHelper::Pop<PoolBall>("Ball");
    engine::Ref<PoolBall> out = PoolHelper::Pop<PoolBall>("Ball");
    cached->ReturnToPool();
    MonoPool<PoolBall>::instance().DestoryAllObject();
    frames(3);
    EXPECT_FALSE(cached.alive());
    EXPECT_FALSE(out.alive());
    // The registration and its template survive, so the next Pop can make a fresh copy without
    // another InitPool.
    EXPECT_TRUE(MonoPool<PoolBall>::instance().IsInited("Ball"));
    PoolBall* fresh = PoolHelper::Pop<PoolBall>("Ball");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->label, "test");
    EXPECT_EQ(PoolHelper::GetShowingItems<PoolBall>("Ball"), std::vector<PoolBall*>{fresh});
}

// A handed-out object parented into a level dies with it; a cached one can be destroyed by
// anyone. The pool drops both from its books instead of handing out a dead object.
TEST_F(MonoPoolTest, ObjectsDestroyedBehindThePoolsBackDropOut) {
    PoolHelper::InitPool<PoolBall>(makeTemplate("Ball"));
    engine::SceneObject* level = engine::SceneObject::create("Level");
    PoolBall* out = PoolHelper::Pop<PoolBall>("Ball");
    // As a child of the level, this object is destroyed along with it, while the cached one is
    // destroyed directly below.
    out->transform()->setParent(level->transform());
    engine::Ref<PoolBall> cached = PoolHelper::Pop<PoolBall>("Ball");
    cached->ReturnToPool();
    engine::destroy(level);
    engine::destroy(cached->gameObject());
    frames(3);
    EXPECT_TRUE(PoolHelper::GetShowingItems<PoolBall>("Ball").empty());

    // The log is emptied so that the one warning expected below belongs to this Pop, which meets
    // the dead cache entry and passes over it. Three frames, 0.1 s, have gone by, so freeze time
    // is not the reason for skipping it.
    log.clear();
    PoolBall* next = PoolHelper::Pop<PoolBall>("Ball");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->alive());
    EXPECT_EQ(log.lines(engine::LogChannel::Warning),
              std::vector<std::string>{"[Pool<PoolBall>] PoolBall pool have unusefulness data!"});
    EXPECT_NO_THROW(MonoPool<PoolBall>::instance().DestoryAllObject());
}

TEST_F(MonoPoolTest, TheOriginalIsNeverTakenIntoThePool) {
    PoolBall* original = makeTemplate("Ball");
    PoolHelper::InitPool<PoolBall>(original);
    // The original bears the pool's own name, so the name lookup alone would accept it. Parking it
    // would let Pop hand out the template itself, and changes made by a user would then reach
    // later copies.
    EXPECT_FALSE(MonoPool<PoolBall>::instance().Push(original));
    EXPECT_FALSE(original->isRecycled());
    EXPECT_EQ(MonoPool<PoolBall>::instance().Find("Ball")->CachedCount(), 0u);
}

TEST_F(MonoPoolTest, APathTemplateIsLoadedAgainAfterTheResourcesForgotIt) {
    // A pool set up by folder and name can fetch its template again, so losing the loaded tree
    // does no lasting harm. A pool given an object directly has no such way back, as the next test
    // shows.
    PoolHelper::InitPool<PoolBall>("Ball", "PoolPrototype/Test");
    engine::Templates::reset();
    engine::Engine::reset();  // the dormant tree dies with everything else
    PoolBall* ball = PoolHelper::Pop<PoolBall>("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->label, "test");
}

TEST_F(MonoPoolTest, ADirectTemplateThatWasDestroyedGivesNoObject) {
    PoolBall* original = makeTemplate("Ball");
    PoolHelper::InitPool<PoolBall>(original);
    // The pool was given the object and no path, so with the object gone there is nothing to copy:
    // Pop logs an error and returns null.
    engine::destroy(original->gameObject());
    frames(1);
    EXPECT_EQ(PoolHelper::Pop<PoolBall>("Ball"), nullptr);
    EXPECT_TRUE(
        log.contains(engine::LogChannel::Error, "[MonoPool] [Create], PoolBall, Ball, template is gone"));
}

// Adds a look into the task manager to the pool fixture, so the effect tests can tell whether a
// scheduled return is still pending.
class EffectItemTest : public MonoPoolTest {
  protected:
    static bool registered(const CoroutineTask* task) {
        if (!task) return false;
        // The tasks are compared by address and the argument is never dereferenced, so a pointer
        // to a task that has already ended may be passed.
        for (CoroutineTask* t : CoroutineTaskManager::instance()->Tasks())
            if (t == task) return true;
        return false;
    }
};

TEST_F(EffectItemTest, AnEffectReturnsItselfAfterItsShowTime) {
    PoolHelper::InitPool<PoolSpark>("Spark", "PoolPrototype/Test");
    PoolSpark* spark = PoolHelper::Pop<PoolSpark>("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_FLOAT_EQ(spark->showTime, 0.5f);
    // A new copy comes out active, so its return is already scheduled when Pop hands it over. The
    // show time of 0.5 s is 15 frames: after 14, about 0.467 s, it is still out, and one more
    // brings it back.
    const CoroutineTask* task = spark->ReturnTask();
    EXPECT_TRUE(registered(task));
    frames(14);
    EXPECT_FALSE(spark->isRecycled());
    frames(1);  // 15 frames of 1/30 s
    EXPECT_TRUE(spark->isRecycled());
    EXPECT_FALSE(spark->gameObject()->activeSelf());
    EXPECT_EQ(spark->ReturnTask(), nullptr);
    EXPECT_FALSE(registered(task));
}

TEST_F(EffectItemTest, EachActivationSchedulesItsOwnReturn) {
    PoolHelper::InitPool<PoolSpark>("Spark", "PoolPrototype/Test");
    PoolSpark* spark = PoolHelper::Pop<PoolSpark>("Spark");
    frames(15);
    ASSERT_TRUE(spark->isRecycled());
    // Three frames are 0.1 s, enough for the spark to have rested and be reused. It comes back
    // inactive, so its show time starts with setActive and not with Pop; the 15 frames are counted
    // from there.
    frames(3);
    ASSERT_EQ(PoolHelper::Pop<PoolSpark>("Spark"), spark);
    EXPECT_EQ(spark->ReturnTask(), nullptr);  // still inactive: nothing scheduled yet
    spark->gameObject()->setActive(true);
    frames(14);
    EXPECT_FALSE(spark->isRecycled());
    frames(1);
    EXPECT_TRUE(spark->isRecycled());
}

TEST_F(EffectItemTest, AnEffectHiddenEarlyDoesNotReturnAndLeavesNoTaskBehind) {
    PoolHelper::InitPool<PoolSpark>("Spark", "PoolPrototype/Test");
    PoolSpark* spark = PoolHelper::Pop<PoolSpark>("Spark");
    const CoroutineTask* task = spark->ReturnTask();
    frames(5);
    // Hiding the effect cancels its task after 5 of 15 frames. The 30 frames that follow would be
    // ample for the return, yet the object stays out, so whoever hides an effect early must return
    // it themselves.
    spark->gameObject()->setActive(false);
    EXPECT_FALSE(registered(task));
    frames(30);
    EXPECT_FALSE(spark->isRecycled());
}

}  // namespace

// A pooled class runs the hooks it overrides, also in its copies, and no others: the frame passes
// and the trigger tracker leave the rest out.
class TickingBall : public MonoRecycleItem<TickingBall> {
  public:
    // Raised once per frame pass, so it shows how often the hook really ran.
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(MonoPoolTest, APooledItemHasTheHooksOfItsOwnClass) {
    auto* object = engine::SceneObject::create("Ticking");
    auto* ticking = object->addComponent<TickingBall>();
    auto* ball = object->addComponent<PoolBall>();
    // Equality, not a bit test: the class must report the update hook and nothing else. PoolBall
    // overrides no frame hook and so reports 0.
    EXPECT_EQ(int{ticking->frameHooks()}, engine::Component::kUpdateHook);
    EXPECT_EQ(int{ball->frameHooks()}, 0);
    EXPECT_FALSE(ticking->listensToTriggers() || ball->listensToTriggers());
    // The copy is made before any frame runs, so both counters start at 0 and must reach 2
    // independently.
    auto* copy = engine::instantiate(*object)->getComponent<TickingBall>();
    engine::Engine::instance().runFrames(2, 1.0f / 30);
    EXPECT_EQ(ticking->updates, 2);
    EXPECT_EQ(copy->updates, 2);
}
