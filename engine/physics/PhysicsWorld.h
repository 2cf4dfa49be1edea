#pragma once
// The physics world: a Bullet dynamics world kept in step with the scene. It is an engine System,
// created when the first collider or rigid body enters (or a Physics setting is changed) and
// dropped with the engine's other systems on reset.
//
// Each fixed step (System::onFixedStep, after the FixedUpdate hooks):
//  1. transforms moved since the last step are copied into the world (static and trigger
//     colliders, kinematic bodies, character movers; dynamic bodies are teleported), and so are
//     changed layers,
//  2. Bullet advances by exactly one fixed step (no sub-steps, no interpolation), so the same
//     inputs in the same order give the same result,
//  3. dynamic bodies that moved write their position and rotation back to their transforms,
//  4. trigger contacts are compared with the previous step and reported.
// Everything else here is for the module's own components and the Physics front.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;
class TriggerTracker;

namespace physics_detail {

class ProxyPairCache;

enum class EntryKind { Static, Trigger, Body, Controller };

// One object in the Bullet world: a static or trigger collider, a character mover, or a rigid
// body carrying the solid colliders of its object in a compound shape.
struct Entry {
    EntryKind kind = EntryKind::Static;
    SceneObject* owner = nullptr;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
    std::unique_ptr<btCompoundShape> compound;  // bodies only
    Rigidbody* body = nullptr;
    std::vector<Collider*> colliders;  // in the order they were added
    glm::mat4 synced{0.0f};            // the owner's world matrix the world last saw
    glm::vec3 syncedScale{1.0f};
    int layer = 0;                                  // the owner's layer the world last saw
    btTransform pose = btTransform::getIdentity();  // bodies: the pose last set or written back
    bool free = false;    // bodies: held by the free list (no colliders), not by the Bullet world
    size_t freeSlot = 0;  // bodies: the place in the free list
    size_t slot = 0;
    size_t bodySlot = 0;      // bodies: the place in PhysicsWorld's list of bodies
    bool reshapeDue = false;  // bodies: a collider's shape changed; rebuilt before the world is used
};

inline Entry* entryOf(const btCollisionObject* o) {
    return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr;
}

}  // namespace physics_detail

class PhysicsWorld : public System {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the running engine, created if needed; get() may return null.
    static PhysicsWorld& ensure();
    static PhysicsWorld* get();

    // settings
    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& g);
    bool autoSyncTransforms = false;
    // Contact solver passes per step: more is stiffer stacking, fewer is cheaper.
    int solverIterations() const { return solverIterations_; }
    void setSolverIterations(int n);
    bool queriesHitTriggers = true;

    // System hooks
    void onFixedStep(float fixedDt) override;

    // Copies every moved transform into the world (step 1 above); queries call it first when
    // autoSyncTransforms is on.
    void syncTransforms();
    // One step of `dt` seconds (what onFixedStep runs).
    void step(float dt);

    // registry, used by the components
    void addCollider(Collider* c);
    void removeCollider(Collider* c);
    void refreshCollider(Collider* c);
    void addBody(Rigidbody* rb);
    void removeBody(Rigidbody* rb);
    void refreshBody(Rigidbody* rb);
    // A character mover's capsule was moved by the mover itself.
    void placeController(CharacterController* cc);
    // Re-pairs the objects on either layer after the layer table changed (LayerCollision.h).
    void refilterLayers(int a, int b);

    // access for queries
    btDiscreteDynamicsWorld& bullet() {
        reshapeDueBodies();
        return *world_;
    }
    const std::vector<std::unique_ptr<physics_detail::Entry>>& entries() const { return entries_; }
    // The collider of `entry` nearest to a world point (a body can carry several).
    static Collider* colliderAt(const physics_detail::Entry& entry, const glm::vec3& point);
    // Whether a query with this setting reports triggers.
    bool hitsTriggers(QueryTriggerInteraction q) const;
    size_t bodyCount() const { return bodies_.size(); }

  private:
    // Into the list of entries: `e`, a spare one, or a new one.
    physics_detail::Entry& newEntry(physics_detail::EntryKind kind, SceneObject* owner,
                                    std::unique_ptr<physics_detail::Entry> e = nullptr);
    // A body's entry with its Bullet body and compound: a spare one when there is one.
    physics_detail::Entry& newBodyEntry(Rigidbody* rb);
    void dropEntry(physics_detail::Entry& e);
    void addSingle(Collider* c, physics_detail::EntryKind kind);
    void buildShape(Collider* c, const glm::vec3& scale);
    void rebuildBody(physics_detail::Entry& e);
    // A collider resized or moved on its body is often changed again at once (size, then centre):
    // the body is rebuilt once, when the world is next stepped or asked.
    void reshapeLater(physics_detail::Entry& e);
    void reshapeDueBodies();
    void forgetReshape(physics_detail::Entry& e);
    void insertBody(physics_detail::Entry& e);
    // Takes a body out of the Bullet world or the free list, whichever holds it.
    void takeOutBody(physics_detail::Entry& e);
    // The compound, shape, mass, flags and pose from the body's colliders and transform.
    void shapeBody(physics_detail::Entry& e);
    void placeSingle(physics_detail::Entry& e);
    // `boxNow` re-boxes a moved dynamic body at once; a step about to run boxes it itself.
    void syncEntry(physics_detail::Entry& e, bool boxNow = true);
    void syncAll(bool boxNow);
    void writeBack();
    void applyBodySettings(physics_detail::Entry& e);
    // Takes up a new layer of the entry's object: its pairs are found again under the layer table.
    void relayer(physics_detail::Entry& e);

    // Declared first so that it outlives the pair cache that calls it.
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<physics_detail::ProxyPairCache> pairs_;  // the broadphase's, outlives it
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    // Bodies without colliders touch nothing: they stay out of the Bullet world, so they cost no
    // tree updates, pair searches, islands or solver rows there, and each is stepped alone
    // (LoneBodyStep.h). A list, so that a body leaves it without a search.
    std::vector<physics_detail::Entry*> freeBodies_;
    std::unique_ptr<TriggerTracker> triggers_;
    std::vector<std::unique_ptr<physics_detail::Entry>> entries_;
    std::unordered_map<const SceneObject*, physics_detail::Entry*> bodies_;
    // The same bodies in a list: each step walks them all, and a hash map is slow to walk.
    std::vector<physics_detail::Entry*> bodyList_;
    std::vector<physics_detail::Entry*> reshapes_;  // bodies whose reshapeDue is set
    // Entries of bodies that left, kept with their Bullet body and compound: a blast gives
    // hundreds of pieces a body in one frame, and each new one cost four allocations.
    std::vector<std::unique_ptr<physics_detail::Entry>> spareBodies_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    int solverIterations_ = 6;
};

}  // namespace engine
