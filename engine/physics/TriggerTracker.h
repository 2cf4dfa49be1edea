#pragma once
// Finds which colliders touch each trigger after a physics step and tells both objects about
// every change: OnTriggerEnter once when a contact begins, OnTriggerStay each step while it lasts,
// OnTriggerExit once when it ends. Any pair counts where one side is a trigger (static, kinematic
// and character-mover colliders included) and either object has a component that overrides a
// trigger hook; a listener added while the colliders touch hears of it as a new contact. A contact ends when
// the colliders part or when one of them leaves the world (disabled, or its object deactivated); a side whose
// collider was destroyed is not told, and a side whose components are off gets nothing. Events go out in a
// fixed order (exits first, then by the colliders' creation order), after the whole step.

#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Collider;
class PhysicsWorld;

class TriggerTracker {
  public:
    void update(PhysicsWorld& world);
    size_t contactCount() const { return pairs_.size(); }

  private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Contact {
        Ref<Collider> a, b;
    };
    enum class Kind { Enter, Stay, Exit };

    void findContacts(PhysicsWorld& world, std::map<Key, Contact>& out) const;
    static void notify(Kind kind, const Contact& contact);

    std::map<Key, Contact> pairs_;
};

}  // namespace engine
