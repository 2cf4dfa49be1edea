/*
 * Turns the overlaps of one moment into enter, stay and exit events. update() gathers current
 * contacts through findContacts(), which narrows the candidates by box, owner, layer and listeners
 * before the exact test, and compares them with pairs_, the contacts of the previous call. The
 * hooks run through notify() only after the event list and pairs_ are complete, because they may
 * change the world.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollision.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::Entry;
using physics_detail::EntryKind;
using physics_detail::entryOf;

namespace {

// Bullet reports near misses too; only real touching counts.
constexpr btScalar kTouch = 1e-5f;

// Gathers candidates by bounding box alone; the exact test comes later.
struct ObjectsInBox : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Which colliders of the other object touch the trigger.
struct Touching : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* trigger = nullptr;
    std::vector<Collider*> others;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > kTouch) return 0;
        // Bullet may hand the pair over in either order, so the trigger is recognised by its
        // pointer.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == trigger ? w1 : w0;
        auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        // A shape that carries no collider pointer is resolved from the position of the contact
        // point.
        if (!c)
            c = PhysicsWorld::colliderAt(*entryOf(other->getCollisionObject()),
                                         physics_detail::toGlm(cp.getPositionWorldOnB()));
        // One pair can report several contact points, so a collider already listed is skipped.
        if (c && std::find(others.begin(), others.end(), c) == others.end()) others.push_back(c);
        return 0;
    }
};

// Whether any component of the object would hear of a contact. Enabled or not: one switched on
// while the contact lasts still gets its enter and exit.
bool listens(const SceneObject* o) {
    for (const auto& c : o->components())
        if (c->listensToTriggers()) return true;
    return false;
}

}  // namespace

void TriggerTracker::findContacts(PhysicsWorld& world, std::map<Key, Contact>& out) const {
    btDiscreteDynamicsWorld& bullet = world.bullet();
    for (auto& e : world.entries()) {
        if (e->kind != EntryKind::Trigger) continue;
        Collider* trigger = e->colliders.front();
        btBroadphaseProxy* proxy = e->object->getBroadphaseHandle();
        // Without a broadphase proxy there is no box to search with.
        if (!proxy) continue;
        const bool triggerListens = listens(e->owner);
        ObjectsInBox box;
        bullet.getBroadphase()->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, box);
        for (const btCollisionObject* o : box.found) {
            const Entry* other = entryOf(o);
            // The box search can also return the trigger itself and other objects of the same
            // owner; neither counts as a contact.
            if (!other || other == e.get() || other->owner == e->owner || other->colliders.empty()) continue;
            if (!LayerCollision::collides(e->owner->layer(), other->owner->layer())) continue;
            // A contact neither side would hear of is not worth the exact test.
            if (!triggerListens && !listens(other->owner)) continue;
            Touching touching;
            touching.trigger = e->object.get();
            bullet.contactPairTest(e->object.get(), const_cast<btCollisionObject*>(o), touching);
            for (Collider* c : touching.others) {
                std::uint64_t a = trigger->instanceId(), b = c->instanceId();
                // The smaller id goes first, so two triggers that find each other share one key:
                // ids 7 and 3 give (3, 7) from both sides, and emplace keeps the first entry.
                Key key = a < b ? Key{a, b} : Key{b, a};
                Contact contact = a < b ? Contact{trigger, c} : Contact{c, trigger};
                out.emplace(key, std::move(contact));
            }
        }
    }
}

void TriggerTracker::update(PhysicsWorld& world) {
    std::map<Key, Contact> now;
    findContacts(world, now);
    // Snapshot first: callbacks may change the world (and destroy colliders) while we report.
    std::vector<std::pair<Kind, Contact>> events;
    // With A and B in pairs_ and B and C in now, this gives exit A, then stay B and enter C.
    for (auto& [key, contact] : pairs_)
        if (!now.count(key)) events.emplace_back(Kind::Exit, contact);
    for (auto& [key, contact] : now)
        events.emplace_back(pairs_.count(key) ? Kind::Stay : Kind::Enter, contact);
    pairs_ = std::move(now);
    for (auto& [kind, contact] : events) notify(kind, contact);
}

namespace {

void tellObject(Collider* self, Collider* other, void (Component::*hook)(Collider*)) {
    SceneObject* o = self->gameObject();
    if (!o) return;
    // Hooks may add or remove components, so the receivers are collected before the first call.
    std::vector<Ref<Component>> targets;
    for (auto& c : o->components())
        if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    Ref<Collider> otherRef(other);
    for (auto& ref : targets) {
        Component* c = ref.get();
        // Checked again before each call, since an earlier hook may have destroyed or disabled
        // this component, or destroyed the other collider.
        if (!c || !c->isActiveAndEnabled() || !otherRef) continue;
        Engine::instance().dispatch(c, [c, other, hook] { (c->*hook)(other); });
    }
}

}  // namespace

void TriggerTracker::notify(Kind kind, const Contact& contact) {
    auto hook = kind == Kind::Enter  ? &Component::OnTriggerEnter
                : kind == Kind::Stay ? &Component::OnTriggerStay
                                     : &Component::OnTriggerExit;
    // Both colliders must still exist for either side to be told. The second line reads the
    // references afresh because hooks run by the first may have destroyed one.
    if (Collider* a = contact.a.get(); a && contact.b) tellObject(a, contact.b.get(), hook);
    if (Collider* b = contact.b.get(); b && contact.a) tellObject(b, contact.a.get(), hook);
}

}  // namespace engine
