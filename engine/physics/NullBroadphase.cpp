/*
 * Hands out bare proxies that hold a box and filter bits and are linked into no tree or list, so
 * adding, moving and removing a body cost the same however many there are.
 */
#include "engine/physics/NullBroadphase.h"

namespace engine::physics_detail {

btBroadphaseProxy* NullBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                               int /*shapeType*/, void* userPtr, int collisionFilterGroup,
                                               int collisionFilterMask, btDispatcher* /*dispatcher*/) {
    // Nothing here records the proxy: it lives until it is passed to destroyProxy.
    return new btBroadphaseProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
}

void NullBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* /*dispatcher*/) {
    delete proxy;
}

void NullBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* /*dispatcher*/) {
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
}

void NullBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

// With no record of the proxies there is no union of boxes to report, so the bounds are Bullet's
// whole range.
void NullBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin.setValue(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    aabbMax.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
}

}  // namespace engine::physics_detail
