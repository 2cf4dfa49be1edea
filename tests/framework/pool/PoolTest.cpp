/*
 * Pins down the contract of Pool: Pop hands out the oldest cached item or creates one, and Push
 * recycles an item and puts it at the tail of the cache. Probe counts the calls an item receives,
 * and two derived pools override the protected hooks. Single cases come first, covering refusal,
 * ownership, creators, Prepare and calls made from inside a recycle. A seeded random run at the
 * end compares two pools with standard containers after every step.
 */
#include "framework/pool/Pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/pool/SimpleRecycleItem.h"
#include "tests/support/LogCapture.h"

using BaseFramework::Pool;
using BaseFramework::SimpleRecycleItem;
using engine::LogChannel;

namespace pooltest {

// Records what the pool did to it; `events` outlives the item.
struct Probe : SimpleRecycleItem<Probe> {
    using SimpleRecycleItem<>::OnRecycle;
    std::vector<std::string>* events = nullptr;
    std::vector<bool> seenFlagsAtShow;
    int shows = 0;
    int recycles = 0;
    int disposals = 0;
    // Read only by DeadAwarePool; a plain Pool<Probe> hands out a dead probe like any other.
    bool dead = false;

    void OnShow() override {
        ++shows;
        // Stores the flag as it stands during the show. Pop clears it only afterwards, so a new
        // item records false and a reused one true.
        seenFlagsAtShow.push_back(isRecycled());
    }
    void OnRecycle() override {
        ++recycles;
        SimpleRecycleItem<>::OnRecycle();
    }
    void Dispose() override {
        ++disposals;
        // Most tests leave events null and look at the counters alone.
        if (events) events->push_back("dispose");
    }
};

// A pool whose items can be marked as ended, the way a scene pool treats destroyed objects.
class DeadAwarePool : public Pool<Probe> {
  protected:
    // Pop consults this for cached entries and drops those it rejects. The null check must come
    // first, as the flag is read through the pointer.
    bool IsItemNotNull(Probe* item) const override { return item && !item->dead; }
};

// A pool that remembers its hook calls, as a derived pool would use them.
class HookPool : public Pool<Probe> {
  public:
    std::vector<std::string> hooks;

  protected:
    // The item's own counter goes into the text to reveal the order: "show1" means OnShow had
    // already run, while a hook called too early would record "show0".
    void OnItemShow(Probe* item) override { hooks.push_back("show" + std::to_string(item->shows)); }
    void OnItemRecycle(Probe* item) override { hooks.push_back("recycle" + std::to_string(item->recycles)); }
};

}  // namespace pooltest

using pooltest::Probe;

namespace {

TEST(Pool, FirstInFirstOutReuse) {
    Pool<Probe> pool;
    Probe* a = pool.Pop();
    Probe* b = pool.Pop();
    ASSERT_NE(a, b);
    EXPECT_TRUE(pool.Push(a));
    EXPECT_TRUE(pool.Push(b));
    EXPECT_EQ(pool.Pop(), a);
    EXPECT_EQ(pool.Pop(), b);
    // Both cached items are out again, so the pool has to create a third.
    Probe* c = pool.Pop();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST(Pool, PushTwiceIsRefusedAndCachesOnce) {
    Pool<Probe> pool;
    Probe* a = pool.Pop();
    EXPECT_TRUE(pool.Push(a));
    // The refused push must leave no trace: no second OnRecycle call and no second cache entry,
    // which the two pops below confirm.
    EXPECT_FALSE(pool.Push(a));
    EXPECT_EQ(a->recycles, 1);
    EXPECT_EQ(pool.CachedCount(), 1u);
    EXPECT_EQ(pool.Pop(), a);
    EXPECT_NE(pool.Pop(), a);
    EXPECT_FALSE(pool.Push(nullptr));
}

TEST(Pool, OnShowSeesThePreviousRecycledFlag) {
    Pool<Probe> pool;
    Probe* a = pool.Pop();
    EXPECT_FALSE(a->isRecycled());
    pool.Push(a);
    EXPECT_TRUE(a->isRecycled());
    pool.Pop();
    EXPECT_EQ(a->seenFlagsAtShow, (std::vector<bool>{false, true}));
    EXPECT_FALSE(a->isRecycled());
}

TEST(Pool, ShowingSetTracksHandedOutItemsAndListsAreSnapshots) {
    Pool<Probe> pool;
    Probe* a = pool.Pop();
    Probe* b = pool.Pop();
    auto showing = pool.GetShowingItems();
    // The order of the showing list is not part of the contract, so both sides are sorted before
    // comparing.
    std::sort(showing.begin(), showing.end());
    auto expected = std::vector<Probe*>{a, b};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(showing, expected);

    pool.Push(a);
    EXPECT_EQ(showing.size(), 2u) << "an earlier list belongs to the caller";
    EXPECT_EQ(pool.GetShowingItems(), std::vector<Probe*>{b});
}

TEST(Pool, ForeignItemIsAcceptedAndCached) {
    // Declared outside the pool's scope because the test owns it. The item is still handed out
    // when the pool ends, and reading it afterwards relies on the pool not having freed it.
    auto foreign = std::make_unique<Probe>();
    {
        Pool<Probe> pool;
        EXPECT_TRUE(pool.Push(foreign.get()));
        EXPECT_EQ(pool.CachedCount(), 1u);
        EXPECT_EQ(pool.Pop(), foreign.get());
    }
    // The pool ended without freeing an item it never owned.
    EXPECT_EQ(foreign->shows, 1);
}

TEST(Pool, InitKeepsTheFirstCreator) {
    struct Case {
        const char* name;
        bool initDefaultFirst;
        int expectedTag;
    };
    struct Tagged : SimpleRecycleItem<Tagged> {
        int tag = 0;
    };
    // In the first case Init() installs the default creator, so both functions are ignored and the
    // tag stays 0. In the second, make(7) arrives first and make(9) is ignored, giving 7.
    for (Case c : {Case{"default first", true, 0}, Case{"function first", false, 7}}) {
        Pool<Tagged> pool;
        auto make = [](int tag) {
            // The tag is captured by value, since the creator runs long after make has returned.
            return [tag] {
                auto item = std::make_unique<Tagged>();
                item->tag = tag;
                return item;
            };
        };
        if (c.initDefaultFirst) pool.Init();
        pool.Init(make(7));
        pool.Init(make(9));
        EXPECT_EQ(pool.Pop()->tag, c.expectedTag) << c.name;
    }
}

TEST(Pool, CreatorWithoutItemGivesNullAndLogs) {
    bftest::LogCapture cap;
    Pool<Probe> pool;
    pool.Init([] { return std::unique_ptr<Probe>(); });
    EXPECT_EQ(pool.Pop(), nullptr);
    // The failed creation must not leave a null entry among the items handed out.
    EXPECT_TRUE(pool.GetShowingItems().empty());
    EXPECT_TRUE(
        cap.contains(LogChannel::Error, "[Pool<pooltest.Probe>] Probe pool could not create an item"));
}

TEST(Pool, PrepareFillsTheCacheThroughShowAndRecycle) {
    // Prepare takes `prepare` items from the head (new ones once the cache is empty) and returns
    // them to the tail in the same order.
    struct Case {
        int cachedBefore;
        int prepare;
        std::vector<int> order;  // cache after preparing: indexes of old items, -1 for a new one
    };
    // With three cached and two prepared, items 0 and 1 leave the head and return behind 2, giving
    // 2, 0, 1. With one cached and three prepared, item 0 is followed by two new ones. Counts of 0
    // and -1 change nothing.
    for (const Case& c :
         {Case{1, 3, {0, -1, -1}}, Case{3, 2, {2, 0, 1}}, Case{2, 0, {0, 1}}, Case{2, -1, {0, 1}}}) {
        Pool<Probe> pool;
        std::vector<Probe*> before;
        // All items are popped before any is pushed; returning each at once would hand out the
        // same item every time.
        for (int i = 0; i < c.cachedBefore; ++i) before.push_back(pool.Pop());
        for (Probe* p : before) pool.Push(p);

        pool.Prepare(c.prepare);
        ASSERT_EQ(pool.CachedCount(), c.order.size()) << c.prepare;
        EXPECT_TRUE(pool.GetShowingItems().empty());

        for (int expected : c.order) {
            Probe* item = pool.Pop();
            if (expected < 0) {
                EXPECT_EQ(std::find(before.begin(), before.end(), item), before.end());
                EXPECT_EQ(item->shows, 2);  // once by the preparation, once just now
                EXPECT_EQ(item->recycles, 1);
                continue;
            }
            EXPECT_EQ(item, before[expected]) << c.prepare;
            // Every old item was recycled once during the setup. Those with an index below the
            // prepared count went through Prepare too, which makes 2.
            EXPECT_EQ(item->recycles, expected < c.prepare ? 2 : 1);
        }
    }
}

TEST(Pool, DestroyAllEndsCachedAndHandedOutItems) {
    // Declared before the pool, so it is destroyed after it and the items' pointers to it stay
    // valid.
    std::vector<std::string> events;
    Pool<Probe> pool;
    pool.Init([&events] {
        auto p = std::make_unique<Probe>();
        p->events = &events;
        return p;
    });
    pool.Push(pool.Pop());
    // Takes back the item cached just above, and the next pop creates another. Three pops thus
    // make two items, hence two "dispose" entries.
    pool.Pop();
    pool.Pop();
    pool.DestoryAllObject();
    EXPECT_EQ(events, (std::vector<std::string>{"dispose", "dispose"}));
    EXPECT_EQ(pool.CachedCount(), 0u);
    EXPECT_TRUE(pool.GetShowingItems().empty());

    // The creator stays.
    Probe* fresh = pool.Pop();
    ASSERT_NE(fresh, nullptr);
    // Only the function given to Init sets this pointer, so a match proves that the new item came
    // from it.
    EXPECT_EQ(fresh->events, &events);
}

TEST(Pool, UnusableCacheEntriesAreDroppedWithAWarning) {
    bftest::LogCapture cap;
    pooltest::DeadAwarePool pool;
    Probe* a = pool.Pop();
    Probe* b = pool.Pop();
    pool.Push(a);
    pool.Push(b);
    a->dead = true;
    // The dead item is at the head. One Pop drops it, logs a single warning and goes on to the
    // next entry.
    EXPECT_EQ(pool.Pop(), b);
    EXPECT_EQ(cap.lines(LogChannel::Warning),
              std::vector<std::string>{"[Pool<pooltest.Probe>] Probe pool have unusefulness data!"});

    b->dead = true;
    // A dead item is the only cache entry now, so Pop has to drop it and create a new one.
    pool.Push(b);
    Probe* c = pool.Pop();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST(Pool, DerivedHooksRunAfterTheItemsOwn) {
    pooltest::HookPool pool;
    Probe* a = pool.Pop();
    pool.Push(a);
    pool.Pop();
    EXPECT_EQ(pool.hooks, (std::vector<std::string>{"show1", "recycle1", "show2"}));
}

TEST(Pool, RecycleCallbackMayUseThePoolAgain) {
    Pool<Probe> pool;
    Probe* a = pool.Pop();
    Probe* other = pool.Pop();
    Probe* popped = nullptr;
    bool pushed = false;
    a->OnRecycle([&] {
        // The cache is empty at this moment and a is not in it yet, so this creates a third item.
        popped = pool.Pop();
        pushed = pool.Push(other);
    });
    ASSERT_TRUE(pool.Push(a));
    EXPECT_NE(popped, a) << "an item is not cached before its own recycle is over";
    EXPECT_TRUE(pushed);
    // The nested push finished while a was still being recycled, so other is ahead of a in the
    // queue.
    EXPECT_EQ(pool.Pop(), other);
    EXPECT_EQ(pool.Pop(), a);
}

}  // namespace

namespace {

// Two pools against a model of standard containers under random pops and pushes (also into the
// other pool, and of items already cached): the items out and the caches must be what a set and
// a queue per pool say.
TEST(Pool, ShowingListsMatchStandardSetsUnderRandomUse) {
    struct Item : SimpleRecycleItem<Item> {};
    struct Model {
        std::set<Item*> showing;
        std::deque<Item*> cache;
    };
    Pool<Item> pools[2];
    Model models[2];
    std::vector<Item*> known;  // every item either pool has made
    // The fixed seed repeats the same sequence on each run, so a reported step number can be
    // reproduced.
    std::mt19937 random(11);
    // n must not be zero because of the modulo, which is why pushes wait until known has an entry.
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };

    for (int step = 0; step < 2000; ++step) {
        const std::size_t p = pick(2);
        Pool<Item>& pool = pools[p];
        Model& model = models[p];
        const std::size_t op = pick(10);
        if (op < 4) {
            // The front of the model's cache predicts the exact item; null stands for "the pool
            // must create one".
            Item* expected = model.cache.empty() ? nullptr : model.cache.front();
            Item* item = pool.Pop();
            ASSERT_NE(item, nullptr);
            if (expected) {
                ASSERT_EQ(item, expected) << "step " << step;
                model.cache.pop_front();
            } else {
                known.push_back(item);
            }
            model.showing.insert(item);
        } else if (!known.empty()) {
            // Any item into either pool: its own, a foreign one, or one already cached.
            Item* item = known[pick(known.size())];
            auto inCache = [item](const Model& m) {
                return std::find(m.cache.begin(), m.cache.end(), item) != m.cache.end();
            };
            // The recycled flag belongs to the item, not to a pool, so an item cached in either
            // pool is refused by both.
            const bool cached = inCache(models[0]) || inCache(models[1]);
            ASSERT_EQ(item->isRecycled(), cached) << "step " << step;
            ASSERT_EQ(pool.Push(item), !cached) << "step " << step;
            if (!cached) {
                model.cache.push_back(item);
                // Only the receiving pool forgets the item. One popped from pool 0 and pushed into
                // pool 1 stays in pool 0's showing set, and can later be listed by both.
                model.showing.erase(item);
            }
        }
        // Both pools are checked, since an operation on one must not disturb the other.
        for (std::size_t q = 0; q < 2; ++q) {
            std::vector<Item*> out = pools[q].GetShowingItems();
            ASSERT_EQ(std::set<Item*>(out.begin(), out.end()), models[q].showing) << "step " << step;
            // The set comparison above hides duplicates, so the length is compared as well.
            ASSERT_EQ(out.size(), models[q].showing.size()) << "no item listed twice, step " << step;
            ASSERT_EQ(pools[q].CachedCount(), models[q].cache.size()) << "step " << step;
        }
    }
}

}  // namespace
