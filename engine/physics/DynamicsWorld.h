#pragma once
// Bullet's dynamics world, with a body's place in the list of moving bodies remembered: Bullet
// finds a body there by a search from the front, and 500 pieces dropping their colliders in one
// step made 500 searches of about 1,000 bodies. The list changes exactly as in Bullet (a removed
// body's place is taken by the last one), so the order of the step's work stays the same.
//
// Without continuous dispatch it also skips the poses each step predicts for every moving body
// before the contacts are found (twice: for the body, and for its predictive contacts): only
// swept boxes and continuous collision read them, and the step's integration overwrites them.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;

  private:
    // After an add: a body that went into the list is its last entry.
    void rememberPlace(btRigidBody* body, int sizeBefore);
};

}  // namespace engine::physics_detail
