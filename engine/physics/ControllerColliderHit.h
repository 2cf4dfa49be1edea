#pragma once
// What a character mover reports to the components of its object for each collider it ran into
// during one move (Component::OnControllerColliderHit).

#include <glm/glm.hpp>

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    // The rigid body of the touched collider, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    SceneObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};         // away from the touched surface
    glm::vec3 moveDirection{0.0f};  // of the whole move, normalised
    float moveLength = 0.0f;        // of the whole move as asked

    bool hasRigidbody() const { return rigidbody != nullptr; }
};

}  // namespace engine
