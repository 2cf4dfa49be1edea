// A pool taking items back on another thread while its owner keeps taking items out: the case of
// a task that returns itself from its worker.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "framework/pool/Pool.h"
#include "framework/pool/SimpleRecycleItem.h"
#include "framework/pool/SpinLock.h"

using BaseFramework::Pool;
using BaseFramework::SimpleRecycleItem;
using BaseFramework::SpinLock;

namespace {

struct Counted : SimpleRecycleItem<Counted> {
    std::atomic<int> holders{0};  // how many hands the item is in; more than one is a fault
};

TEST(PoolThreads, ReturnsFromAnotherThreadNeverHandAnItemOutTwice) {
    Pool<Counted> pool;
    std::mutex handoffLock;
    std::vector<Counted*> handoff;
    std::atomic<bool> done{false};
    std::atomic<int> doubleHolds{0};

    std::thread returner([&] {
        for (;;) {
            std::vector<Counted*> batch;
            {
                std::lock_guard lock(handoffLock);
                batch.swap(handoff);
                if (batch.empty() && done.load()) return;
            }
            for (Counted* item : batch) {
                item->holders.fetch_sub(1);
                pool.Push(item);
            }
            if (batch.empty()) std::this_thread::yield();
        }
    });

    for (int i = 0; i < 20000; ++i) {
        Counted* item = pool.Pop();
        if (item->holders.fetch_add(1) != 0) doubleHolds.fetch_add(1);
        std::lock_guard lock(handoffLock);
        handoff.push_back(item);
    }
    done.store(true);
    returner.join();

    EXPECT_EQ(doubleHolds.load(), 0);
    EXPECT_TRUE(pool.GetShowingItems().empty());
    // Every item made is back in the cache exactly once.
    std::set<Counted*> distinct;
    std::size_t cached = pool.CachedCount();
    for (std::size_t i = 0; i < cached; ++i) distinct.insert(pool.Pop());
    EXPECT_EQ(distinct.size(), cached);
}

// The first pops of a fresh pool, on two threads at once: the one that finds the creator made by
// the other must still be able to use it.
TEST(PoolThreads, FirstPopsOnTwoThreadsBothGetAnItem) {
    struct Plain : SimpleRecycleItem<Plain> {};
    std::atomic<int> missing{0};
    for (int round = 0; round < 100; ++round) {
        Pool<Plain> pool;
        std::atomic<bool> go{false};
        auto popOnce = [&] {
            while (!go.load()) std::this_thread::yield();
            if (!pool.Init().Pop()) missing.fetch_add(1);
        };
        std::thread other(popOnce);
        go.store(true);
        popOnce();
        other.join();
        EXPECT_EQ(pool.GetShowingItems().size(), 2u);
    }
    EXPECT_EQ(missing.load(), 0);
}

// The pools' lock keeps a plain counter exact under three threads, and refuses a second holder.
TEST(PoolThreads, SpinLockExcludesOtherHolders) {
    SpinLock lock;
    long counter = 0;  // deliberately not atomic: only the lock keeps it right
    constexpr int kEach = 20000;
    auto work = [&] {
        for (int i = 0; i < kEach; ++i) {
            std::lock_guard guard(lock);
            ++counter;
        }
    };
    std::thread a(work), b(work);
    work();
    a.join();
    b.join();
    EXPECT_EQ(counter, 3L * kEach);

    ASSERT_TRUE(lock.try_lock());
    bool second = true;
    std::thread other([&] { second = lock.try_lock(); });
    other.join();
    EXPECT_FALSE(second);
    lock.unlock();
    EXPECT_TRUE(lock.try_lock());
    lock.unlock();
}

}  // namespace
