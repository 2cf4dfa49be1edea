/*
 * Moves an upright capsule through the physics world without simulating it. A move first pushes
 * the capsule out of overlaps, then slides it along what it hits, tries a step up if something
 * steep was in the way, and pushes it out once more. These helpers work on the capsule's centre
 * and gather contacts in a shared list of hits; only at the end is the change written to the
 * transform. The flags and the reports to components are both made from that list.
 */
#include "engine/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/LayerCollision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::Entry;
using physics_detail::EntryKind;
using physics_detail::entryOf;
using physics_detail::toBt;
using physics_detail::toGlm;

// The normal points away from the touched surface, towards the capsule. A null object means
// nothing was found.
struct CharacterController::Hit {
    const btCollisionObject* object = nullptr;
    glm::vec3 point{0.0f}, normal{0.0f};
};

namespace {

using Hit = CharacterController::Hit;

constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetration = 4;
// Overlaps shallower than this are left alone (resting contact, rounding).
constexpr float kPenetrationSlop = 1e-3f;

// Shared by the sweep and the overlap test, so both agree on what is solid. Colliders on the
// mover's own object are skipped, or it would collide with itself.
bool blocks(const Entry* e, const Entry* self) {
    return e && e != self && e->kind != EntryKind::Trigger && !e->colliders.empty() &&
           e->owner != self->owner && LayerCollision::collides(e->owner->layer(), self->owner->layer());
}

// The first solid thing the capsule runs into, ignoring surfaces it moves away from or along.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const Entry* self = nullptr;
    btVector3 dir{0, 0, 0};
    Hit hit;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Moving along x over a floor with normal (0, 1, 0) gives a dot product of 0, so the floor
        // does not stop the walk. m_closestHitFraction stays as it was, which lets Bullet go on to
        // hits farther along.
        if (n.dot(dir) > -1e-4f) return 1;
        // Narrowing the fraction makes Bullet pass over anything farther away, so the last hit
        // stored is the nearest.
        m_closestHitFraction = r.m_hitFraction;
        hit.object = r.m_hitCollisionObject;
        hit.point = toGlm(r.m_hitPointLocal);
        hit.normal = glm::normalize(toGlm(n));
        return r.m_hitFraction;
    }
};

// The deepest overlap of the capsule with a solid collider.
struct DeepestOverlap : btCollisionWorld::ContactResultCallback {
    const Entry* self = nullptr;
    const btCollisionObject* mine = nullptr;
    // Starting at the slop lets one comparison both drop shallow contacts and keep the deepest.
    float depth = kPenetrationSlop;
    Hit hit;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet gives overlap as a negative distance: -0.05 is a depth of 0.05.
        float d = -cp.getDistance();
        if (d <= depth) return 0;
        // The capsule can come as either object of the pair. The normal is flipped when it is B,
        // so that it points out of the obstacle and adding it to the position separates the two.
        bool mineIsA = w0->getCollisionObject() == mine;
        // Bullet's normal points from B to A.
        glm::vec3 n = toGlm(cp.m_normalWorldOnB) * (mineIsA ? 1.0f : -1.0f);
        depth = d;
        hit.object = mineIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        hit.normal = n;
        hit.point = toGlm(mineIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
        return 0;
    }
};

}  // namespace

void CharacterController::setRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    shapeChanged();
}

void CharacterController::setHeight(float height) {
    height_ = std::max(0.0f, height);
    shapeChanged();
}

void CharacterController::setSkinWidth(float skin) {
    skinWidth_ = std::max(0.0f, skin);
}

void CharacterController::setStepOffset(float height) {
    stepOffset_ = std::max(0.0f, height);
}

// ---- shape

float CharacterController::scaledRadius(const glm::vec3& scale) const {
    // Absolute values keep the radius positive on a mirrored object.
    return radius_ * std::max(std::abs(scale.x), std::abs(scale.z));
}

float CharacterController::scaledHeight(const glm::vec3& scale) const {
    // The lower limit keeps the segment in segmentAt from turning negative: radius 0.5 and height
    // 2 at scale (2, 1, 1) give radius 1 and height 2, a sphere.
    return std::max(height_ * std::abs(scale.y), 2.0f * scaledRadius(scale));
}

// Upright: the centre is scaled with the object but not turned.
glm::vec3 CharacterController::worldCenter(const Pose& pose) const {
    return pose.position + center() * pose.scale;
}

CapsuleSegment CharacterController::segmentAt(const Pose& pose) const {
    float r = scaledRadius(pose.scale);
    float half = scaledHeight(pose.scale) * 0.5f - r;
    glm::vec3 c = worldCenter(pose);
    return CapsuleSegment{c - glm::vec3(0, half, 0), c + glm::vec3(0, half, 0), r};
}

glm::vec3 CharacterController::closestPointAt(const Pose& pose, const glm::vec3& point) const {
    return segmentAt(pose).closestPoint(point);
}

Bounds CharacterController::boundsAt(const Pose& pose) const {
    return segmentAt(pose).bounds();
}

std::unique_ptr<btCollisionShape> CharacterController::makeShape(const glm::vec3& scale) const {
    float r = std::max(1e-4f, scaledRadius(scale));
    // Bullet wants the height without the caps: 2 with radius 0.5 becomes 1.
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, scaledHeight(scale) - 2.0f * r));
}

// ---- moving

namespace {

// What the helpers need for one move. The references must outlive it, so it is only built on the
// stack in move.
struct MoveState {
    PhysicsWorld& world;
    const Entry& self;
    const btConvexShape& shape;
    btCollisionObject& object;
};

// Each pass puts the Bullet object at pos, finds the deepest overlap and pushes the capsule out by
// its full depth. Leaving one collider can push it into another, hence several passes, with a
// limit in case two walls keep passing it back and forth. The same collider can be added to hits
// more than once; collect sorts that out.
glm::vec3 depenetrate(MoveState& s, glm::vec3 pos, std::vector<Hit>& hits) {
    for (int i = 0; i < kMaxDepenetration; ++i) {
        s.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
        DeepestOverlap cb;
        cb.self = &s.self;
        cb.mine = &s.object;
        s.world.bullet().contactTest(&s.object, cb);
        if (!cb.hit.object) break;
        pos += cb.hit.normal * cb.depth;
        hits.push_back(cb.hit);
    }
    return pos;
}

// The two points must differ, since the direction is normalised; slide and stepOver see to that.
// `fraction` and `hit` are written only when something is hit.
bool sweep(MoveState& s, const glm::vec3& from, const glm::vec3& to, float& fraction, Hit& hit) {
    SweepCallback cb;
    cb.self = &s.self;
    cb.dir = toBt(to - from).normalized();
    btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
    s.world.bullet().convexSweepTest(&s.shape, a, b, cb);
    if (!cb.hit.object) return false;
    fraction = cb.m_closestHitFraction;
    hit = cb.hit;
    return true;
}

// Collide and slide: move until something is hit, keep `skin` of room, go on along the surface.
glm::vec3 slide(MoveState& s, glm::vec3 pos, const glm::vec3& displacement, float skin,
                std::vector<Hit>& hits) {
    glm::vec3 remaining = displacement;
    std::vector<glm::vec3> planes;
    for (int i = 0; i < kMaxSlides; ++i) {
        float len = glm::length(remaining);
        // Ends the loop when nothing is left to move, and protects the division below from a zero
        // displacement.
        if (len < 1e-6f) break;
        glm::vec3 dir = remaining / len;
        float fraction = 1;
        Hit hit;
        if (!sweep(s, pos, pos + remaining, fraction, hit)) {
            pos += remaining;
            break;
        }
        // With length 1, a hit at 0.6 and a skin of 0.02 it travels 0.58. When the surface is
        // already nearer than the skin it stays put instead of backing off.
        float travel = std::max(0.0f, fraction * len - skin);
        pos += dir * travel;
        hits.push_back(hit);
        glm::vec3 rest = dir * (len - travel);
        // Takes out the part that runs into the surface: rest (0.3, 0, 0.4) against a wall with
        // normal (-1, 0, 0) leaves (0, 0, 0.4).
        glm::vec3 along = rest - glm::dot(rest, hit.normal) * hit.normal;
        // In a corner, slide along the crease of the two walls, or stop.
        for (const glm::vec3& n : planes) {
            // Only an earlier surface that the new direction runs back into matters.
            if (glm::dot(along, n) >= 0) continue;
            glm::vec3 crease = glm::cross(n, hit.normal);
            float cl = glm::length(crease);
            // Nearly parallel normals have no usable crease, and dividing by the tiny length would
            // give a meaningless direction.
            along = cl > 1e-5f ? crease / cl * glm::dot(rest, crease / cl) : glm::vec3(0.0f);
        }
        if (glm::dot(along, displacement) <= 0) break;  // never back against the asked direction
        planes.push_back(hit.normal);
        remaining = along;
    }
    return pos;
}

bool blockedSideways(const std::vector<Hit>& hits) {
    // A normal with |y| up to 0.7 belongs to a surface steeper than about 45 degrees. The landing
    // test in stepOver and the flags in move use the same limit, so keep them together.
    return std::any_of(hits.begin(), hits.end(), [](const Hit& h) { return std::abs(h.normal.y) <= 0.7f; });
}

float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
}

// Up by `height`, the move, then down again: gets over something low (a loose piece, a kerb).
// Gives the landing place, or nothing when the way up is shut or there is no floor-like landing.
std::optional<glm::vec3> stepOver(MoveState& s, const glm::vec3& pos, const glm::vec3& displacement,
                                  float height, float skin, std::vector<Hit>& hits) {
    float fraction = 1;
    Hit hit;
    glm::vec3 up = pos + glm::vec3(0, height, 0);
    if (sweep(s, pos, up, fraction, hit)) return std::nullopt;
    // Only the horizontal part is used, as the height is handled by the sweeps up and down.
    glm::vec3 across = slide(s, up, glm::vec3(displacement.x, 0, displacement.z), skin, hits);
    glm::vec3 down = across - glm::vec3(0, height, 0);
    // Nothing within `height` below means it ends on the level it left.
    if (!sweep(s, across, down, fraction, hit)) return down;
    if (hit.normal.y <= 0.7f) return std::nullopt;
    float landed = height * fraction;
    // Landing back on the level it started from: stand exactly there, not a skin above it.
    if (height - landed <= skin) return down;
    // On a piece 0.2 high, with height 0.3, the sweep lands after 0.1 and the capsule comes down
    // 0.08, which keeps the skin's 0.02 above the piece.
    return across - glm::vec3(0, std::max(0.0f, landed - skin), 0);
}

}  // namespace

CollisionFlags CharacterController::move(const glm::vec3& displacement) {
    flags_ = CollisionFlags::None;
    Transform* t = transform();
    PhysicsWorld* world = inWorld() ? PhysicsWorld::get() : nullptr;
    float dt = Time::deltaTime();
    if (!world) {
        // Moving without collisions would walk through walls; refuse, as a switched-off mover should.
        log::warning("CharacterController.move called on a mover that is disabled or inactive", this);
        velocity_ = glm::vec3(0.0f);
        return flags_;
    }
    world->placeController(this);
    // The cast holds because makeShape builds a btCapsuleShape, which is a convex shape.
    MoveState s{*world, *entry(), *static_cast<const btConvexShape*>(shape()), *entry()->object};
    glm::vec3 start = worldCenter(currentPose());
    std::vector<Hit> hits;
    glm::vec3 from = depenetrate(s, start, hits);
    glm::vec3 pos = slide(s, from, displacement, skinWidth_, hits);

    // However large stepOffset is, a step is no higher than the capsule itself.
    float step = std::min(stepOffset_, scaledHeight(transform()->lossyScale()));
    if (step > 0 && blockedSideways(hits)) {
        // The attempt has its own list, so contacts of a rejected step are neither flagged nor
        // reported.
        std::vector<Hit> stepHits;
        auto stepped = stepOver(s, from, displacement, step, skinWidth_, stepHits);
        // The step starts again from `from`, not from where the slide ended, and wins only if it
        // gets clearly farther sideways. Against a tall wall both get equally far and the slide
        // stands.
        if (stepped && horizontalDistance(from, *stepped) > horizontalDistance(from, pos) + 1e-4f) {
            pos = *stepped;
            hits.insert(hits.end(), stepHits.begin(), stepHits.end());
        }
    }
    pos = depenetrate(s, pos, hits);

    // Adding the change of the centre, not the centre itself, keeps the object's offset from its
    // capsule.
    t->setPosition(t->position() + (pos - start));
    world->placeController(this);
    // This is the distance really covered, push-outs included, so walking into a wall gives a
    // velocity near zero.
    velocity_ = dt > 0 ? (pos - start) / dt : glm::vec3(0.0f);
    for (const Hit& h : hits) {
        if (h.normal.y > 0.7f)
            flags_ = flags_ | CollisionFlags::Below;
        else if (h.normal.y < -0.7f)
            flags_ = flags_ | CollisionFlags::Above;
        else
            flags_ = flags_ | CollisionFlags::Sides;
    }
    // Comes last, once the transform, flags and velocity hold the result of this move.
    report(collect(hits, displacement));
    return flags_;
}

std::vector<ControllerColliderHit> CharacterController::collect(const std::vector<Hit>& hits,
                                                                const glm::vec3& displacement) {
    std::vector<ControllerColliderHit> out;
    float len = glm::length(displacement);
    for (const Hit& h : hits) {
        const Entry* e = entryOf(h.object);
        // One entry can hold several colliders, so the hit point decides which of them was
        // touched.
        Collider* c = e ? PhysicsWorld::colliderAt(*e, h.point) : nullptr;
        if (!c) continue;
        bool seen = std::any_of(out.begin(), out.end(), [c](const auto& x) { return x.collider == c; });
        // The first contact wins, so point and normal come from the earliest hit on that collider.
        if (seen) continue;  // one report per collider and move
        ControllerColliderHit r;
        r.controller = this;
        r.collider = c;
        r.rigidbody = e->body;
        r.gameObject = c->gameObject();
        r.point = h.point;
        r.normal = h.normal;
        r.moveDirection = len > 0 ? displacement / len : glm::vec3(0.0f);
        r.moveLength = len;
        out.push_back(r);
    }
    return out;
}

void CharacterController::report(const std::vector<ControllerColliderHit>& hits) {
    if (hits.empty() || !gameObject()) return;
    std::vector<Ref<Collider>> touched(hits.size());
    for (size_t i = 0; i < hits.size(); ++i) touched[i] = hits[i].collider;
    // The components are listed before the first callback, because a callback may add or remove
    // some and upset a loop over the live list.
    std::vector<Ref<Component>> targets;
    for (auto& c : gameObject()->components())
        if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (size_t i = 0; i < hits.size(); ++i) {
        for (auto& ref : targets) {
            Component* c = ref.get();
            // A callback may have destroyed the touched collider or switched a listener off.
            if (!touched[i] || !c || !c->isActiveAndEnabled()) continue;
            const ControllerColliderHit& hit = hits[i];
            Engine::instance().dispatch(c, [c, &hit] { c->OnControllerColliderHit(hit); });
        }
    }
}

}  // namespace engine
