/*
 * Exercises the PoolHelper functions and the recycle callbacks of SimpleRecycleItem on
 * process-wide pools. Items are popped, sent back with ReturnToPool and popped again, while
 * counters in the items and the pool's own lists show what happened. Pool state outlives a test,
 * so each test works on item types that no other test here uses.
 */
#include "framework/pool/PoolHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/pool/SimpleRecycleItem.h"

using BaseFramework::SimplePool;
using BaseFramework::SimpleRecycleItem;
namespace PoolHelper = BaseFramework::PoolHelper;

namespace pooltest {

// Each test uses its own item type, since every type has one process-wide pool.
template <int N>
struct Plain : SimpleRecycleItem<Plain<N>> {
    using SimpleRecycleItem<>::OnRecycle;
    Plain() = default;
    explicit Plain(std::string made) : madeBy(std::move(made)) {}
    std::string madeBy = "constructor";
    int shows = 0;
    int recycles = 0;
    void OnShow() override { ++shows; }
    void OnRecycle() override {
        ++recycles;
        // The override only adds counting; passing the call on keeps the base class's own recycle
        // step.
        SimpleRecycleItem<>::OnRecycle();
    }
};

}  // namespace pooltest

template <int N>
using Plain = pooltest::Plain<N>;

namespace {

// Empties the type's process-wide pool, so a test also holds when run again in one process.
template <int N>
void StartEmpty() {
    // Only items go. A creator the pool already has stays, so this cannot prepare a test about
    // creators.
    SimplePool<Plain<N>>::instance().DestoryAllObject();
}

TEST(PoolHelper, FirstCreatorWins) {
    auto* first = PoolHelper::PopSimple<Plain<1>>();
    EXPECT_EQ(first->madeBy, "constructor");
    // Nothing was returned, so this pop has to build an item; "constructor" shows that the
    // function came too late and was ignored.
    auto* second = PoolHelper::PopSimple<Plain<1>>([] { return std::make_unique<Plain<1>>("function"); });
    EXPECT_EQ(second->madeBy, "constructor");

    auto* byFunction = PoolHelper::PopSimple<Plain<2>>([] { return std::make_unique<Plain<2>>("function"); });
    EXPECT_EQ(byFunction->madeBy, "function");
    EXPECT_EQ(PoolHelper::PopSimple<Plain<2>>()->madeBy, "function");
}

TEST(PoolHelper, ReturnToPoolGoesToTheTypesPool) {
    StartEmpty<3>();
    auto* a = PoolHelper::PopSimple<Plain<3>>();
    auto* b = PoolHelper::PopSimple<Plain<3>>();
    EXPECT_EQ(PoolHelper::GetShowingItemsSimple<Plain<3>>().size(), 2u);
    a->ReturnToPool();
    // The second return of a cached item is refused. Otherwise recycles would be 2 and the cache
    // would hold three entries instead of two.
    a->ReturnToPool();
    b->ReturnToPool();
    EXPECT_EQ(a->recycles, 1);
    EXPECT_TRUE(PoolHelper::GetShowingItemsSimple<Plain<3>>().empty());
    EXPECT_EQ(SimplePool<Plain<3>>::instance().CachedCount(), 2u);
    EXPECT_EQ(PoolHelper::PopSimple<Plain<3>>(), a);
    EXPECT_EQ(PoolHelper::PopSimple<Plain<3>>(), b);
}

TEST(PoolHelper, PrepareAheadOfUse) {
    StartEmpty<4>();
    PoolHelper::PopSimple<Plain<4>>()->ReturnToPool();
    auto& pool = PoolHelper::PrepareSimple<Plain<4>>(3);
    EXPECT_EQ(&pool, &SimplePool<Plain<4>>::instance());
    ASSERT_EQ(pool.CachedCount(), 3u);
    // Old item: one show before, one in Prepare, one here, so 3. New items: one in Prepare and one
    // here, so 2.
    for (int i = 0; i < 3; ++i) {
        auto* item = pool.Pop();
        // The first was shown once before; each was shown and recycled once by Prepare.
        EXPECT_EQ(item->recycles, i == 0 ? 2 : 1);
        EXPECT_EQ(item->shows, i == 0 ? 3 : 2);
    }
}

TEST(SimpleRecycleItem, OneShotCallbacksRunAtTheNextRecycleOnly) {
    StartEmpty<5>();
    auto* item = PoolHelper::PopSimple<Plain<5>>();
    std::vector<std::string> calls;
    item->OnRecycle([&] { calls.push_back("a"); });
    item->OnRecycle([&] { calls.push_back("b"); });
    // The repeated "a" must run as well: registrations are neither merged nor reordered.
    item->OnRecycle([&] { calls.push_back("a"); });
    item->ReturnToPool();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    PoolHelper::PopSimple<Plain<5>>()->ReturnToPool();
    EXPECT_EQ(calls.size(), 3u);
}

TEST(SimpleRecycleItem, CallbackRegisteredDuringRecycleWaitsForTheNextOne) {
    StartEmpty<6>();
    auto* item = PoolHelper::PopSimple<Plain<6>>();
    int later = 0;
    item->OnRecycle([&] { item->OnRecycle([&] { ++later; }); });
    item->ReturnToPool();
    EXPECT_EQ(later, 0);
    // The item must be out again before the second return, since returning a cached item does
    // nothing.
    ASSERT_EQ(PoolHelper::PopSimple<Plain<6>>(), item);
    item->ReturnToPool();
    EXPECT_EQ(later, 1);
}

TEST(SimpleRecycleItem, DestroyDisposes) {
    struct Disposable : SimpleRecycleItem<Disposable> {
        int* disposals = nullptr;
        void Dispose() override { ++*disposals; }
    };
    int disposals = 0;
    auto* item = PoolHelper::PopSimple<Disposable>();
    // Must be set before Destroy, because Dispose writes through it. The count lives in the test,
    // so it can be read without touching the destroyed item.
    item->disposals = &disposals;
    item->Destroy();
    EXPECT_EQ(disposals, 1);
}

}  // namespace
