/*
 * Answers settings calls and scene queries by forwarding them to the engine's PhysicsWorld.
 * Reading a setting or running a query never creates the world, while setting gravity or a query
 * option does. A query first syncs transforms if asked to, lets Bullet find candidates, filters
 * them by layer and trigger kind, and then maps the Bullet objects back to colliders through their
 * entries.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::Entry;
using physics_detail::EntryKind;
using physics_detail::entryOf;
using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

// Rays longer than this are cut: Bullet works in single precision.
constexpr float kLongestRay = 1e5f;

bool passes(const Entry* e, LayerMask mask, bool triggers) {
    if (!e || e->colliders.empty()) return false;
    // Reads the owner's present layer, not the one stored in the entry, so a layer change counts
    // before the next sync.
    if (!mask.contains(e->owner->layer())) return false;
    return triggers || e->kind != EntryKind::Trigger;
}

struct EntriesInBox : btBroadphaseAabbCallback {
    std::vector<const Entry*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Only gathers: a box overlap is a coarse match, and the caller does the filtering and the
        // exact distance test.
        if (const Entry* e = entryOf(o)) found.push_back(e);
        return true;
    }
};

struct ClosestRay : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    bool triggers = true;
    btVector3 normal{0, 0, 0};

    // Replaces Bullet's group and mask test, which would reject every trigger because triggers are
    // added with an empty mask.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passes(entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Lowering the closest fraction shortens the ray for the rest of the test, so a later
        // result can only be nearer.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

PhysicsWorld* queryWorld() {
    PhysicsWorld* w = PhysicsWorld::get();
    if (w && w->autoSyncTransforms) w->syncTransforms();
    return w;
}

}  // namespace

// ---- settings

glm::vec3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::get();
    return w ? w->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}
void Physics::setGravity(const glm::vec3& g) {
    PhysicsWorld::ensure().setGravity(g);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::get();
    return w ? w->queriesHitTriggers : true;
}
void Physics::setQueriesHitTriggers(bool on) {
    PhysicsWorld::ensure().queriesHitTriggers = on;
}

bool Physics::autoSyncTransforms() {
    PhysicsWorld* w = PhysicsWorld::get();
    return w && w->autoSyncTransforms;
}
void Physics::setAutoSyncTransforms(bool on) {
    PhysicsWorld::ensure().autoSyncTransforms = on;
}

void Physics::syncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::get()) w->syncTransforms();
}

void Physics::ignoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!LayerCollision::setIgnored(layer1, layer2, ignore)) {
        log::error("Layer numbers must be between 0 and 31");
        return;
    }
    if (PhysicsWorld* w = PhysicsWorld::get()) w->refilterLayers(layer1, layer2);
}

bool Physics::getIgnoreLayerCollision(int layer1, int layer2) {
    // A layer outside 0..31 collides with nothing, so it reads as ignored here.
    return !LayerCollision::collides(layer1, layer2);
}

// ---- queries

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = queryWorld();
    // A radius of 0 is allowed and finds the colliders that contain or touch the centre.
    if (!w || radius < 0) return {};
    bool withTriggers = w->hitsTriggers(triggers);
    EntriesInBox box;
    w->bullet().getBroadphase()->aabbTest(toBt(center - glm::vec3(radius)), toBt(center + glm::vec3(radius)),
                                          box);

    struct Found {
        float distance;
        std::uint64_t id;
        Collider* collider;
    };
    std::vector<Found> found;
    for (const Entry* e : box.found) {
        if (!passes(e, mask, withTriggers)) continue;
        for (Collider* c : e->colliders) {
            // The box reaches past the sphere at its corners: with radius 2 around the origin, a
            // collider nearest at (2,2,2) passes the box test but is about 3.46 away and is
            // dropped here. A body's colliders share one box, so each is measured by itself.
            float d = glm::length(c->closestPoint(center) - center);
            if (d <= radius) found.push_back({d, c->instanceId(), c});
        }
    }
    // The tree's visiting order is arbitrary; breaking ties by id keeps the result repeatable.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
    });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.collider);
    return out;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* w = queryWorld();
    float len = glm::length(ray.direction);
    // Written as a negation so that a NaN distance is refused too.
    if (!w || len <= 0 || !(maxDistance > 0)) return std::nullopt;
    // The default infinite distance becomes kLongestRay here, which keeps the end point finite.
    float reach = std::min(maxDistance, kLongestRay);
    glm::vec3 dir = ray.direction / len;
    btVector3 from = toBt(ray.origin), to = toBt(ray.origin + dir * reach);
    ClosestRay cb;
    cb.mask = mask;
    cb.triggers = w->hitsTriggers(triggers);
    w->bullet().rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    RaycastHit hit;
    // The fraction is of the cut length, not of maxDistance: 0.25 with a reach of 40 gives 10. As
    // dir has unit length, the distance is in world units whatever the length of ray.direction.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = ray.origin + dir * hit.distance;
    hit.normal = glm::normalize(toGlm(cb.normal));
    const Entry* e = entryOf(cb.m_collisionObject);
    // Bullet reports the whole body, so for one with several colliders the one closest to the hit
    // point is taken.
    hit.collider = e ? PhysicsWorld::colliderAt(*e, hit.point) : nullptr;
    hit.rigidbody = e ? e->body : nullptr;
    return hit;
}

glm::vec3 Physics::closestPoint(const glm::vec3& point, const Collider& collider) {
    return collider.closestPoint(point);
}

}  // namespace engine
