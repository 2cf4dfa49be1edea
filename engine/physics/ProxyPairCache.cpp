/*
 * Keeps a list of partners for each proxy next to Bullet's hashed pairs, with every pair entered
 * on both sides. Adding and removing go through the base class first and touch the lists only when
 * the pair count shows a real change. The calls for a single proxy then walk its own list.
 */
#include "engine/physics/ProxyPairCache.h"

#include <algorithm>

namespace engine::physics_detail {

btBroadphasePair* ProxyPairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    // Bullet returns the existing pair for a duplicate and null for a filtered one; neither
    // changes the count, so no partner is listed twice.
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (getNumOverlappingPairs() != before) {
        partners_[a].push_back(b);
        partners_[b].push_back(a);
    }
    return pair;
}

void* ProxyPairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                            btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    if (getNumOverlappingPairs() != before) {
        unlink(a, b);
        unlink(b, a);
    }
    return info;
}

void ProxyPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto it = partners_.find(proxy);
    if (it == partners_.end()) return;
    // Frees what the dispatcher made for each pair but keeps the pairs, so the lists stay as they
    // are.
    for (btBroadphaseProxy* partner : it->second)
        if (btBroadphasePair* pair = findPair(proxy, partner)) cleanOverlappingPair(*pair, dispatcher);
}

void ProxyPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                           btDispatcher* dispatcher) {
    auto it = partners_.find(proxy);
    if (it == partners_.end()) return;
    std::vector<btBroadphaseProxy*> partners = std::move(it->second);
    partners_.erase(it);
    for (btBroadphaseProxy* partner : partners) {
        // The proxy's own list is already gone, so the base class is called directly and only the
        // partner's side is unlinked.
        btHashedOverlappingPairCache::removeOverlappingPair(proxy, partner, dispatcher);
        unlink(partner, proxy);
    }
}

const std::vector<btBroadphaseProxy*>& ProxyPairCache::partnersOf(const btBroadphaseProxy* proxy) const {
    static const std::vector<btBroadphaseProxy*> none;
    auto it = partners_.find(proxy);
    return it == partners_.end() ? none : it->second;
}

void ProxyPairCache::unlink(btBroadphaseProxy* from, btBroadphaseProxy* partner) {
    auto it = partners_.find(from);
    if (it == partners_.end()) return;
    std::vector<btBroadphaseProxy*>& list = it->second;
    auto at = std::find(list.begin(), list.end(), partner);
    if (at != list.end()) {
        *at = list.back();
        // The last partner has filled the gap: nothing is shifted, but the list's order changes.
        list.pop_back();
    }
    if (list.empty()) partners_.erase(it);
}

}  // namespace engine::physics_detail
