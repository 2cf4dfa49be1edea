// [engine][physics] the pair cache that knows each proxy's partners, against Bullet's own

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <random>
#include <tuple>
#include <vector>

#include "engine/physics/ProxyPairCache.h"

using engine::physics_detail::ProxyPairCache;

namespace {

// Stands in for a contact algorithm, so that cleaning a pair has something to free.
struct FakeAlgorithm : btCollisionAlgorithm {
    explicit FakeAlgorithm(const btCollisionAlgorithmConstructionInfo& info) : btCollisionAlgorithm(info) {}
    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                          const btDispatcherInfo&, btManifoldResult*) override {}
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}
};

// Counts the algorithms handed back to it. Each cache gets its own dispatcher, so the two totals
// can be compared after every change.
struct CountingDispatcher : btCollisionDispatcher {
    explicit CountingDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
    // Bullet's cache runs the algorithm's destructor itself and passes only the raw memory here.
    // That memory came from plain operator new in giveAlgorithm, so it must not reach the base
    // class, which frees through Bullet's own allocators.
    void freeCollisionAlgorithm(void* ptr) override {
        ++frees;
        ::operator delete(ptr);
    }
    int frees = 0;
};

// Adding a pair again can return the one already held. Its algorithm must stay, since replacing it
// would leak the old one and throw the free counts off.
void giveAlgorithm(btBroadphasePair* pair) {
    if (!pair || pair->m_algorithm) return;
    btCollisionAlgorithmConstructionInfo info;
    pair->m_algorithm = new (::operator new(sizeof(FakeAlgorithm))) FakeAlgorithm(info);
}

// Each pair as (smaller id, larger id, has an algorithm), sorted.
std::vector<std::tuple<int, int, bool>> pairsOf(btOverlappingPairCache& cache) {
    std::vector<std::tuple<int, int, bool>> out;
    btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        int a = pairs[i].m_pProxy0->m_uniqueId, b = pairs[i].m_pProxy1->m_uniqueId;
        out.emplace_back(std::min(a, b), std::max(a, b), pairs[i].m_algorithm != nullptr);
    }
    // Bullet's cache moves its last pair into the hole of a removed one, so array order depends on
    // history; sorting leaves only the content to compare.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ProxyPairCache, AnyMixOfChangesLeavesThePairsBulletsCacheWouldHave) {
    btDefaultCollisionConfiguration config;
    CountingDispatcher oursFreed(&config), theirsFreed(&config);
    ProxyPairCache ours;
    btHashedOverlappingPairCache theirs;
    std::vector<btBroadphaseProxy> proxies(12);
    for (size_t i = 0; i < proxies.size(); ++i) {
        proxies[i].m_uniqueId = static_cast<int>(i) + 1;
        // Group 1 with all mask bits set passes Bullet's default filter both ways, so no add is
        // refused.
        proxies[i].m_collisionFilterGroup = 1;
        proxies[i].m_collisionFilterMask = -1;
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, proxies.size() - 1);
    std::uniform_int_distribution<int> op(0, 9);
    for (int step = 0; step < 3000; ++step) {
        btBroadphaseProxy* a = &proxies[pick(random)];
        btBroadphaseProxy* b = &proxies[pick(random)];
        const int what = op(random);
        // 0 to 4 add, 5 and 6 remove one pair, 7 removes all pairs of a, 8 and 9 free the
        // algorithms but keep the pairs. When a and b are the same proxy, an add falls through to
        // the removal below, which must then find nothing.
        if (what < 5 && a != b) {
            giveAlgorithm(ours.addOverlappingPair(a, b));
            giveAlgorithm(theirs.addOverlappingPair(a, b));
        } else if (what < 7) {
            ours.removeOverlappingPair(a, b, &oursFreed);
            theirs.removeOverlappingPair(a, b, &theirsFreed);
        } else if (what < 8) {
            ours.removeOverlappingPairsContainingProxy(a, &oursFreed);
            theirs.removeOverlappingPairsContainingProxy(a, &theirsFreed);
        } else {
            ours.cleanProxyFromPairs(a, &oursFreed);
            theirs.cleanProxyFromPairs(a, &theirsFreed);
        }
        SCOPED_TRACE(::testing::Message() << "step " << step << ", change " << what);
        ASSERT_EQ(pairsOf(ours), pairsOf(theirs));
        ASSERT_EQ(oursFreed.frees, theirsFreed.frees);
        // The expected partner count comes from Bullet's pairs. No proxy is paired with itself, so
        // a pair counts once for each of its two ends.
        for (btBroadphaseProxy& p : proxies) {
            size_t expected = 0;
            for (const auto& [x, y, algorithm] : pairsOf(theirs))
                if (x == p.m_uniqueId || y == p.m_uniqueId) ++expected;
            ASSERT_EQ(ours.partnersOf(&p).size(), expected) << "partners of " << p.m_uniqueId;
        }
    }
    // Any pair left contains one of these proxies, so this empties both caches and frees the last
    // algorithms while the dispatchers still exist.
    for (btBroadphaseProxy& p : proxies) {
        ours.removeOverlappingPairsContainingProxy(&p, &oursFreed);
        theirs.removeOverlappingPairsContainingProxy(&p, &theirsFreed);
    }
    EXPECT_EQ(ours.getNumOverlappingPairs(), 0);
    EXPECT_EQ(oursFreed.frees, theirsFreed.frees);
}

}  // namespace
