#pragma once
// One fixed step of a rigid body that touches nothing, exactly as Bullet's dynamics world steps a
// body alone in its island: the same operations in the same order, so the result is the same to
// the bit. The world of collider-less bodies uses it instead of a full world step, which would
// also box every body, build islands and run the contact solver over bodies without contacts.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

void stepLoneBody(btRigidBody& body, btScalar dt);

}  // namespace engine::physics_detail
