#pragma once
// Bullet's hashed pair cache, told each proxy's partners: taking a proxy's pairs away (an object
// leaving the world, or its shape changing) visits that proxy's pairs, not every pair. Bullet's
// own cache walks all pairs for each such proxy, so 500 pieces leaving in one step walked the
// pairs 1,000 times.

#include <btBulletCollisionCommon.h>

#include <unordered_map>
#include <vector>

namespace engine::physics_detail {

class ProxyPairCache : public btHashedOverlappingPairCache {
  public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // The proxies paired with `proxy` (empty for one without pairs).
    const std::vector<btBroadphaseProxy*>& partnersOf(const btBroadphaseProxy* proxy) const;

  private:
    void unlink(btBroadphaseProxy* from, btBroadphaseProxy* partner);

    std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

}  // namespace engine::physics_detail
