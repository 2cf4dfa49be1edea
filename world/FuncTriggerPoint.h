#pragma once
// A trigger zone in the hall (sales center, equip center, elevator) or on a tutorial waypoint.
// Only the character (tagged "Player") sets it off; what happens depends on its kind. An elevator
// zone has two children: child 0 is its idle look, child 1 its look while riding.

#include "engine/core/Component.h"
#include "world/FuncTriggerEnum.h"

namespace engine {
class Collider;
}

class FuncTriggerPoint : public engine::ComponentBase<FuncTriggerPoint> {
  public:
    FuncTriggerEnum funcTriggerEnum = FuncTriggerEnum::Elevator;

    void OnTriggerEnter(engine::Collider* other) override;

    static void RegisterTemplateFields();

  private:
    void RideElevator();
    void EnterEquipCenter();
    void EnterSalesCenter();
    void ReachWaypoint();
};
