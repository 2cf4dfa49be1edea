#include "engine/physics/DynamicsWorld.h"

namespace engine::physics_detail {

// The place is kept in the body's third user index, which nothing else of ours uses.
void DynamicsWorld::rememberPlace(btRigidBody* body, int sizeBefore) {
    if (m_nonStaticRigidBodies.size() > sizeBefore) body->setUserIndex3(m_nonStaticRigidBodies.size() - 1);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    rememberPlace(body, before);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    rememberPlace(body, before);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    const int place = body->getUserIndex3();
    const int size = m_nonStaticRigidBodies.size();
    // A place that does not hold the body (a body added while static) falls back to the search.
    if (place < 0 || place >= size || m_nonStaticRigidBodies[place] != body) {
        btDiscreteDynamicsWorld::removeRigidBody(body);
        return;
    }
    btRigidBody* last = m_nonStaticRigidBodies[size - 1];
    m_nonStaticRigidBodies.removeAtIndex(place);
    if (last != body) last->setUserIndex3(place);
    body->setUserIndex3(-1);
    btCollisionWorld::removeCollisionObject(body);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    if (getDispatchInfo().m_useContinuous) {
        btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
        return;
    }
    // Bullet's loop without the prediction: the damping is all of it that the step keeps.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isStaticOrKinematicObject()) body->applyDamping(timeStep);
    }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    if (getDispatchInfo().m_useContinuous) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
    }
    // No body gets a predictive contact: what is left of Bullet's pass is the reset of each
    // body's hit fraction.
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.f);
}

}  // namespace engine::physics_detail
