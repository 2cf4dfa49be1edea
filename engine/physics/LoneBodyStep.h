#pragma once
// One fixed step of a rigid body that touches nothing, as Bullet's dynamics world steps a body
// alone in its island: the same operations in the same order (less a prediction whose result is
// overwritten), so pose, velocities and sleep state come out the same to the bit. Bodies without
// colliders use it instead of a full world step, which would also box every body, build islands
// and run the contact solver over bodies without contacts.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

void stepLoneBody(btRigidBody& body, btScalar dt);

}  // namespace engine::physics_detail
