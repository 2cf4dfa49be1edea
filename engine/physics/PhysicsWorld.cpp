#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <limits>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/LayerCollision.h"
#include "engine/physics/LoneBodyStep.h"
#include "engine/physics/ProxyPairCache.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {

using physics_detail::Entry;
using physics_detail::EntryKind;
using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
// Movers and kinematic bodies only need pairs with dynamic bodies.
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kKinematicMask = btBroadphaseProxy::DefaultFilter;
// Triggers never take part in Bullet's own pairs; TriggerTracker tests them itself.
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kTriggerMask = 0;

// A proxy's filter group holds its kind in the low bits and its object's layer above them, so that
// the pair filter needs nothing but the two proxies.
constexpr int kLayerShift = 16;
constexpr int kKindBits = (1 << kLayerShift) - 1;

struct Filter {
    int group, mask;
};

Filter kindFilter(const Entry& e) {
    switch (e.kind) {
        case EntryKind::Trigger:
            return {kTriggerGroup, kTriggerMask};
        case EntryKind::Controller:
            return {kKinematicGroup, kKinematicMask};
        case EntryKind::Body:
            if (e.colliders.empty()) return {btBroadphaseProxy::DefaultFilter, 0};  // nothing to touch with
            if (e.body->isKinematic()) return {kKinematicGroup, kKinematicMask};
            return {btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter};
        default:
            return {kStaticGroup, kStaticMask};
    }
}

Filter filterOf(const Entry& e) {
    Filter f = kindFilter(e);
    f.group |= e.layer << kLayerShift;
    return f;
}

// Bullet's own test of kinds, then the layer table.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const int ga = a->m_collisionFilterGroup, gb = b->m_collisionFilterGroup;
        if ((ga & b->m_collisionFilterMask & kKindBits) == 0 ||
            (gb & a->m_collisionFilterMask & kKindBits) == 0)
            return false;
        return LayerCollision::collides(ga >> kLayerShift, gb >> kLayerShift);
    }
};

// Sleeping: a body slower than these for kSleepSeconds stops being simulated until something
// wakes it. Bullet's own defaults (0.8 m/s for 2 s) keep a resting pile busy long after it
// landed and stop slow bodies that are still meant to drift.
constexpr float kSleepLinear = 0.2f;   // m/s
constexpr float kSleepAngular = 0.3f;  // rad/s
constexpr float kSleepSeconds = 0.4f;
// Spare body entries kept at most: a blast's worth of pieces.
constexpr std::size_t kSpareBodies = 1024;

glm::vec3 inertiaWithoutShape(float mass) {
    // A unit cube's, so that a body without colliders can still spin.
    return glm::vec3(mass / 6.0f);
}

// A list of entries that each know their place in it, so that one leaves without a search.
void enlist(std::vector<Entry*>& list, size_t Entry::*place, Entry& e) {
    e.*place = list.size();
    list.push_back(&e);
}

void clearCompound(btCompoundShape& compound) {
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
}

void unlist(std::vector<Entry*>& list, size_t Entry::*place, Entry& e) {
    const size_t at = e.*place;
    if (at != list.size() - 1) {
        list[at] = list.back();
        list[at]->*place = at;
    }
    list.pop_back();
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : pairFilter_(std::make_unique<PairFilter>()),
      pairs_(std::make_unique<physics_detail::ProxyPairCache>()),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairs_.get())),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<physics_detail::DynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                             solver_.get(), config_.get())),
      triggers_(std::make_unique<TriggerTracker>()) {
    world_->setGravity(toBt(gravity_));
    world_->getSolverInfo().m_numIterations = solverIterations_;
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Bullet keeps the time to fall asleep as a process-wide value; there is one world per engine.
    gDeactivationTime = kSleepSeconds;
    // Static colliders are re-boxed only when their transform moves (see syncEntry).
    world_->setForceUpdateAllAabbs(false);
    // Boxes cover where a body is, not also where it was: nothing here uses continuous collision,
    // and the swept box only made pairs that the contact test then found apart.
    world_->getDispatchInfo().m_useContinuous = false;
    // Moved boxes are paired in one pass of the tree against itself at the step's pair search,
    // not each against both trees as it moves: about 500 falling pieces move every step.
    broadphase_->m_deferedcollide = true;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : entries_) {
        for (Collider* c : e->colliders) {
            c->entry_ = nullptr;
            c->shape_.reset();
        }
        if (e->body) e->body->entry_ = nullptr;
        if (e->kind == EntryKind::Body)
            takeOutBody(*e);
        else
            world_->removeCollisionObject(e->object.get());
    }
    entries_.clear();
}

PhysicsWorld& PhysicsWorld::ensure() {
    return *Engine::instance().ensureSystem<PhysicsWorld>();
}
PhysicsWorld* PhysicsWorld::get() {
    return Engine::instance().getSystem<PhysicsWorld>();
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    for (Entry* e : bodyList_) applyBodySettings(*e);
}

void PhysicsWorld::setSolverIterations(int n) {
    solverIterations_ = std::max(1, n);
    world_->getSolverInfo().m_numIterations = solverIterations_;
}

bool PhysicsWorld::hitsTriggers(QueryTriggerInteraction q) const {
    if (q == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

// ---- the step

void PhysicsWorld::onFixedStep(float fixedDt) {
    step(fixedDt);
}

void PhysicsWorld::step(float dt) {
    if (dt <= 0) return;
    reshapeDueBodies();
    syncAll(false);
    world_->stepSimulation(dt, 0, dt);
    for (Entry* e : freeBodies_) physics_detail::stepLoneBody(static_cast<btRigidBody&>(*e->object), dt);
    writeBack();
    // Triggers riding on dynamic bodies follow what the step just wrote back.
    for (auto& e : entries_)
        if (e->kind == EntryKind::Trigger) syncEntry(*e);
    triggers_->update(*this);
}

void PhysicsWorld::syncTransforms() {
    reshapeDueBodies();
    syncAll(true);
}

void PhysicsWorld::syncAll(bool boxNow) {
    for (size_t i = 0; i < entries_.size(); ++i) syncEntry(*entries_[i], boxNow);
}

void PhysicsWorld::syncEntry(Entry& e, bool boxNow) {
    if (e.owner->layer() != e.layer) relayer(e);
    Transform* t = e.owner->transform();
    const glm::mat4& m = t->localToWorldMatrix();
    if (m == e.synced) return;
    glm::vec3 scale = t->lossyScale();
    // A body without colliders has no shape to scale (a piece shrinking as it flies home).
    if (e.kind == EntryKind::Body && e.colliders.empty()) e.syncedScale = scale;
    if (scale != e.syncedScale) {
        // A new scale means new shapes: rebuild the whole entry.
        if (e.kind == EntryKind::Body) {
            rebuildBody(e);
            return;
        }
        Collider* c = e.colliders.front();
        world_->removeCollisionObject(e.object.get());
        buildShape(c, scale);
        e.object->setCollisionShape(c->shape_.get());
        placeSingle(e);
        Filter f = filterOf(e);
        world_->addCollisionObject(e.object.get(), f.group, f.mask);
        return;
    }
    if (e.kind != EntryKind::Body) {
        placeSingle(e);
        world_->updateSingleAabb(e.object.get());
        return;
    }
    auto* rb = static_cast<btRigidBody*>(e.object.get());
    btTransform pose = toBt(t->position(), t->rotation());
    rb->setWorldTransform(pose);
    e.synced = m;
    e.pose = pose;
    if (e.body->isKinematic()) {
        if (!e.free) world_->updateSingleAabb(rb);
        return;  // Bullet derives its velocity from the old pose
    }
    // The interpolation pose goes with the pose: Bullet boxes a dynamic body around both when
    // continuous dispatch is on, and a teleported body would then get a box over its whole jump
    // (and pair with everything along it).
    rb->setInterpolationWorldTransform(pose);
    rb->activate(true);
    // The step re-boxes every awake body before it looks for pairs, so only a query between
    // steps needs the box now (a piece flying home by hand is teleported every step).
    if (boxNow && !e.free) world_->updateSingleAabb(rb);
}

void PhysicsWorld::writeBack() {
    for (Entry* e : bodyList_) {
        auto* rb = static_cast<btRigidBody*>(e->object.get());
        if (e->body->isKinematic() || !rb->isActive()) continue;
        const btTransform& pose = rb->getWorldTransform();
        // Unmoved by the step (held still, or placed by hand this step): the transform already
        // says so, and writing it back through the parents would only round it.
        if (pose == e->pose) continue;
        Transform* t = e->owner->transform();
        // Only what moved: a piece flown home by hand only turns in the step.
        if (pose.getOrigin() != e->pose.getOrigin()) t->setPosition(toGlm(pose.getOrigin()));
        if (pose.getBasis() != e->pose.getBasis()) t->setRotation(toGlm(pose.getRotation()));
        e->pose = pose;
        e->synced = t->localToWorldMatrix();
    }
}

// ---- entries

Entry& PhysicsWorld::newEntry(EntryKind kind, SceneObject* owner, std::unique_ptr<Entry> e) {
    if (!e) e = std::make_unique<Entry>();
    e->kind = kind;
    e->owner = owner;
    e->layer = owner->layer();
    e->slot = entries_.size();
    entries_.push_back(std::move(e));
    return *entries_.back();
}

Entry& PhysicsWorld::newBodyEntry(Rigidbody* rb) {
    std::unique_ptr<Entry> spare;
    if (!spareBodies_.empty()) {
        spare = std::move(spareBodies_.back());
        spareBodies_.pop_back();
    }
    Entry& e = newEntry(EntryKind::Body, rb->gameObject(), std::move(spare));
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, nullptr);
    if (!e.object) {
        e.compound = std::make_unique<btCompoundShape>(false);
        info.m_collisionShape = e.compound.get();
        e.object = std::make_unique<btRigidBody>(info);
        return e;
    }
    // A new body in the old one's place, as from new.
    auto* bt = static_cast<btRigidBody*>(e.object.get());
    bt->~btRigidBody();
    info.m_collisionShape = e.compound.get();
    new (bt) btRigidBody(info);
    return e;
}

void PhysicsWorld::dropEntry(Entry& e) {
    forgetReshape(e);
    if (e.kind == EntryKind::Body)
        takeOutBody(e);
    else if (e.object)
        world_->removeCollisionObject(e.object.get());
    size_t slot = e.slot;
    if (slot != entries_.size() - 1) {
        std::swap(entries_[slot], entries_.back());
        entries_[slot]->slot = slot;
    }
    std::unique_ptr<Entry> dropped = std::move(entries_.back());
    entries_.pop_back();
    if (dropped->kind != EntryKind::Body || spareBodies_.size() >= kSpareBodies) return;
    // Kept for the next body: everything but the Bullet body, the compound and the colliders'
    // room goes back to new.
    clearCompound(*dropped->compound);
    Entry kept;
    kept.object = std::move(dropped->object);
    kept.compound = std::move(dropped->compound);
    kept.colliders = std::move(dropped->colliders);
    kept.colliders.clear();
    *dropped = std::move(kept);
    spareBodies_.push_back(std::move(dropped));
}

void PhysicsWorld::buildShape(Collider* c, const glm::vec3& scale) {
    c->shape_ = c->makeShape(scale);
    c->shape_->setUserPointer(c);
}

void PhysicsWorld::placeSingle(Entry& e) {
    Collider* c = e.colliders.front();
    Transform* t = e.owner->transform();
    Collider::Pose pose{t->position(), t->rotation(), t->lossyScale()};
    e.object->setWorldTransform(toBt(c->worldCenter(pose), c->shapeRotation(pose)));
    e.synced = t->localToWorldMatrix();
    e.syncedScale = pose.scale;
}

void PhysicsWorld::addSingle(Collider* c, EntryKind kind) {
    Entry& e = newEntry(kind, c->gameObject());
    e.colliders.push_back(c);
    c->entry_ = &e;
    buildShape(c, c->transform()->lossyScale());
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(c->shape_.get());
    e.object->setUserPointer(&e);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (kind == EntryKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (kind == EntryKind::Controller) {
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        e.object->setActivationState(DISABLE_DEACTIVATION);
    }
    e.object->setCollisionFlags(flags);
    // A resting static object, as Bullet marks its static bodies: the step re-boxes every object
    // that is not asleep, and statics are re-boxed here when they move (syncEntry).
    if (kind != EntryKind::Controller) e.object->setActivationState(ISLAND_SLEEPING);
    placeSingle(e);
    Filter f = filterOf(e);
    world_->addCollisionObject(e.object.get(), f.group, f.mask);
}

void PhysicsWorld::addCollider(Collider* c) {
    if (!c || c->entry_ || !c->gameObject()) return;
    if (dynamic_cast<CharacterController*>(c)) return addSingle(c, EntryKind::Controller);
    if (c->isTrigger()) return addSingle(c, EntryKind::Trigger);
    auto it = bodies_.find(c->gameObject());
    if (it == bodies_.end()) return addSingle(c, EntryKind::Static);
    Entry& e = *it->second;
    e.colliders.push_back(c);
    c->entry_ = &e;
    rebuildBody(e);
}

void PhysicsWorld::removeCollider(Collider* c) {
    if (!c || !c->entry_) return;
    Entry& e = *c->entry_;
    c->entry_ = nullptr;
    if (e.kind == EntryKind::Body) {
        std::erase(e.colliders, c);
        rebuildBody(e);  // lets go of the collider's shape before it is freed
    } else {
        dropEntry(e);
    }
    c->shape_.reset();
}

void PhysicsWorld::refreshCollider(Collider* c) {
    if (!c || !c->entry_) return;
    // A body's solid collider that stays solid keeps its place in the body: taking it out and
    // putting it back would rebuild the body twice.
    if (c->entry_->kind == EntryKind::Body && !c->isTrigger()) return reshapeLater(*c->entry_);
    removeCollider(c);
    addCollider(c);
}

void PhysicsWorld::addBody(Rigidbody* rb) {
    if (!rb || rb->entry_ || !rb->gameObject()) return;
    SceneObject* owner = rb->gameObject();
    if (bodies_.count(owner)) {
        log::warning(
            "'" + owner->name() + "' has a Rigidbody already; the second one is left out of the world", rb);
        return;
    }
    // The object's solid colliders move from the static world into the body.
    std::vector<Collider*> carried;
    for (Collider* c : owner->getComponents<Collider>()) {
        if (!c->entry_ || c->entry_->kind != EntryKind::Static) continue;
        dropEntry(*c->entry_);
        c->entry_ = nullptr;
        carried.push_back(c);
    }
    Entry& e = newBodyEntry(rb);
    e.body = rb;
    rb->entry_ = &e;
    bodies_[owner] = &e;
    enlist(bodyList_, &Entry::bodySlot, e);
    e.object->setUserPointer(&e);
    for (Collider* c : carried) {
        e.colliders.push_back(c);
        c->entry_ = &e;
    }
    insertBody(e);
    auto* bt = static_cast<btRigidBody*>(e.object.get());
    bt->setLinearVelocity(toBt(rb->velocity_));
    bt->setAngularVelocity(toBt(rb->angularVelocity_));
}

void PhysicsWorld::removeBody(Rigidbody* rb) {
    if (!rb || !rb->entry_) return;
    Entry& e = *rb->entry_;
    auto* bt = static_cast<btRigidBody*>(e.object.get());
    rb->velocity_ = toGlm(bt->getLinearVelocity());
    rb->angularVelocity_ = toGlm(bt->getAngularVelocity());
    rb->entry_ = nullptr;
    SceneObject* owner = e.owner;
    std::vector<Collider*> carried = e.colliders;
    for (Collider* c : carried) c->entry_ = nullptr;
    bodies_.erase(owner);
    unlist(bodyList_, &Entry::bodySlot, e);
    dropEntry(e);
    // Colliders that stay on go back to the static world (not when the object is going away).
    bool stays = owner->activeInHierarchy() && !owner->isDestroying();
    for (Collider* c : carried) {
        c->shape_.reset();
        if (stays && c->isActiveAndEnabled() && !c->isDestroying()) addCollider(c);
    }
}

void PhysicsWorld::refreshBody(Rigidbody* rb) {
    if (rb && rb->entry_) rebuildBody(*rb->entry_);
}

void PhysicsWorld::reshapeLater(Entry& e) {
    if (e.reshapeDue) return;
    e.reshapeDue = true;
    reshapes_.push_back(&e);
}

void PhysicsWorld::reshapeDueBodies() {
    if (reshapes_.empty()) return;
    std::vector<Entry*> due;
    due.swap(reshapes_);
    for (Entry* e : due)
        if (e->reshapeDue) rebuildBody(*e);
}

void PhysicsWorld::forgetReshape(Entry& e) {
    if (!e.reshapeDue) return;
    e.reshapeDue = false;
    std::erase(reshapes_, &e);
}

void PhysicsWorld::rebuildBody(Entry& e) {
    forgetReshape(e);
    auto* bt = static_cast<btRigidBody*>(e.object.get());
    if (e.free && e.colliders.empty()) {
        shapeBody(e);
        if (!e.body->isKinematic()) bt->activate(true);
        return;
    }
    btBroadphaseProxy* proxy = bt->getBroadphaseHandle();
    const Filter f = filterOf(e);
    // Staying in the world under the same filter, the body is reshaped where it is: taking it out
    // and back costs a search of the world's bodies, a new broadphase proxy and a new pair
    // search, each time a collider is added, switched off or resized.
    if (!e.free && !e.colliders.empty() && bt->isInWorld() && proxy &&
        proxy->m_collisionFilterGroup == f.group && proxy->m_collisionFilterMask == f.mask) {
        const int oldKind = bt->getCollisionShape() ? bt->getCollisionShape()->getShapeType() : -1;
        shapeBody(e);
        // A pair's contact algorithm was picked for the kinds of its two shapes; a compound's own
        // algorithm follows the compound's changes by itself.
        if (bt->getCollisionShape()->getShapeType() != oldKind)
            world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy,
                                                                                    world_->getDispatcher());
        world_->updateSingleAabb(bt);
        if (!e.body->isKinematic()) bt->activate(true);
        return;
    }
    takeOutBody(e);
    insertBody(e);
}

// Builds the compound from the body's colliders, sets mass, flags and pose, and adds it.
void PhysicsWorld::insertBody(Entry& e) {
    auto* bt = static_cast<btRigidBody*>(e.object.get());
    shapeBody(e);
    if (e.colliders.empty()) {
        e.free = true;
        enlist(freeBodies_, &Entry::freeSlot, e);
    } else {
        Filter f = filterOf(e);
        world_->addRigidBody(bt, f.group, f.mask);
    }
    if (!e.body->isKinematic()) bt->activate(true);
}

void PhysicsWorld::takeOutBody(Entry& e) {
    auto* bt = static_cast<btRigidBody*>(e.object.get());
    if (!e.free) {
        if (bt->isInWorld()) world_->removeRigidBody(bt);
        return;
    }
    e.free = false;
    unlist(freeBodies_, &Entry::freeSlot, e);
}

void PhysicsWorld::shapeBody(Entry& e) {
    auto* bt = static_cast<btRigidBody*>(e.object.get());
    Transform* t = e.owner->transform();
    glm::vec3 scale = t->lossyScale();
    clearCompound(*e.compound);
    Collider::Pose local{glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), scale};
    for (Collider* c : e.colliders) {
        buildShape(c, scale);
        e.compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(c->worldCenter(local))),
                                  c->shape_.get());
    }
    e.compound->recalculateLocalAabb();
    // One centred collider (a typical loose piece) is used as it is: a compound around a single
    // child costs about half again as much in every contact test.
    bool single = e.colliders.size() == 1 && e.colliders.front()->worldCenter(local) == glm::vec3(0.0f);
    bt->setCollisionShape(single ? e.colliders.front()->shape_.get()
                                 : static_cast<btCollisionShape*>(e.compound.get()));
    applyBodySettings(e);

    btTransform pose = toBt(t->position(), t->rotation());
    bt->setWorldTransform(pose);
    bt->setInterpolationWorldTransform(pose);
    e.synced = t->localToWorldMatrix();
    e.syncedScale = scale;
    e.pose = pose;
}

void PhysicsWorld::applyBodySettings(Entry& e) {
    auto* bt = static_cast<btRigidBody*>(e.object.get());
    Rigidbody* rb = e.body;
    int flags = bt->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb->isKinematic()) {
        bt->setMassProps(0, btVector3(0, 0, 0));
        bt->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        bt->setActivationState(DISABLE_DEACTIVATION);
        bt->setLinearVelocity(btVector3(0, 0, 0));
        bt->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (e.colliders.empty())
            inertia = toBt(inertiaWithoutShape(rb->mass()));
        else
            bt->getCollisionShape()->calculateLocalInertia(rb->mass(), inertia);
        bt->setCollisionFlags(flags);
        bt->setMassProps(rb->mass(), inertia);
        if (bt->getActivationState() == DISABLE_DEACTIVATION) bt->forceActivationState(ACTIVE_TAG);
    }
    bt->updateInertiaTensor();
    // No gyroscopic torque: a spinning piece keeps its spin, as in the engines our components
    // follow, and the term costs a matrix solve per body per step.
    bt->setFlags((bt->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) | BT_DISABLE_WORLD_GRAVITY);
    bt->setGravity(rb->useGravity() && !rb->isKinematic() ? toBt(gravity_) : btVector3(0, 0, 0));
    bt->setDamping(rb->drag(), rb->angularDrag());
    bt->setSleepingThresholds(kSleepLinear, kSleepAngular);
}

void PhysicsWorld::relayer(Entry& e) {
    e.layer = e.owner->layer();
    btBroadphaseProxy* proxy = e.object ? e.object->getBroadphaseHandle() : nullptr;
    // A body without colliders pairs with nothing; it takes the layer when it is next inserted.
    if (!proxy || e.free) return;
    // Whatever rests on the object, or the object itself, must wake up to notice the change.
    e.object->activate();
    for (btBroadphaseProxy* other : pairs_->partnersOf(proxy))
        static_cast<btCollisionObject*>(other->m_clientObject)->activate();
    proxy->m_collisionFilterGroup = filterOf(e).group;
    // A new proxy drops the old pairs and finds the allowed ones at once.
    world_->refreshBroadphaseProxy(e.object.get());
}

void PhysicsWorld::refilterLayers(int a, int b) {
    for (auto& e : entries_) {
        int now = e->owner->layer();
        if (now == a || now == b || e->layer == a || e->layer == b) relayer(*e);
    }
}

void PhysicsWorld::placeController(CharacterController* cc) {
    if (!cc || !cc->entry_) return;
    Entry& e = *cc->entry_;
    if (e.owner->transform()->lossyScale() != e.syncedScale) return syncEntry(e);
    placeSingle(e);
    world_->updateSingleAabb(e.object.get());
}

Collider* PhysicsWorld::colliderAt(const Entry& entry, const glm::vec3& point) {
    if (entry.colliders.empty()) return nullptr;
    if (entry.colliders.size() == 1) return entry.colliders.front();
    Collider* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Collider* c : entry.colliders) {
        float d = glm::length(c->closestPoint(point) - point);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

}  // namespace engine
