#include "engine/physics/LoneBodyStep.h"

namespace engine::physics_detail {

namespace {

// The island pass: a lone body that is neither awake nor kept awake falls asleep.
void settleIsland(btRigidBody& body) {
    const int state = body.getActivationState();
    if (state != ACTIVE_TAG && state != DISABLE_DEACTIVATION) body.setActivationState(ISLAND_SLEEPING);
}

// The solver with no contacts: only the step's forces and torques change the velocities.
void applyForces(btRigidBody& body, btScalar dt) {
    if (!body.isActive()) return;
    body.setLinearVelocity(body.getLinearVelocity() + body.getTotalForce() * body.getInvMass() * dt);
    btVector3 torqueImpulse = body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt;
    if (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
        torqueImpulse += body.computeGyroscopicImpulseImplicit_Body(dt);
    body.setAngularVelocity(body.getAngularVelocity() + torqueImpulse);
}

void integrate(btRigidBody& body, btScalar dt) {
    if (!body.isActive() || body.isStaticOrKinematicObject()) return;
    btTransform predicted;
    body.predictIntegratedTransform(dt, predicted);
    body.proceedToTransform(predicted);
}

void updateActivation(btRigidBody& body, btScalar dt) {
    body.updateDeactivation(dt);
    if (!body.wantsSleeping()) {
        if (body.getActivationState() != DISABLE_DEACTIVATION) body.setActivationState(ACTIVE_TAG);
        return;
    }
    if (body.isStaticOrKinematicObject()) {
        body.setActivationState(ISLAND_SLEEPING);
        return;
    }
    if (body.getActivationState() == ACTIVE_TAG) body.setActivationState(WANTS_DEACTIVATION);
    if (body.getActivationState() == ISLAND_SLEEPING) {
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
    }
}

}  // namespace

void stepLoneBody(btRigidBody& body, btScalar dt) {
    if (body.isKinematicObject() && body.getActivationState() != ISLAND_SLEEPING) body.saveKinematicState(dt);
    if (body.isActive()) body.applyGravity();
    body.setHitFraction(1.0f);
    if (!body.isStaticOrKinematicObject()) {
        body.applyDamping(dt);
        settleIsland(body);
        // Bullet predicts the interpolation pose here; a body that moves this step gets its new
        // pose there in the end, so only one that stays put keeps the prediction.
        if (!body.isActive()) body.predictIntegratedTransform(dt, body.getInterpolationWorldTransform());
        applyForces(body, dt);
    }
    integrate(body, dt);
    updateActivation(body, dt);
    body.clearForces();
}

}  // namespace engine::physics_detail
