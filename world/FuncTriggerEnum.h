#pragma once
// What a trigger zone of the hall or of a tutorial waypoint does when the character walks in.

enum class FuncTriggerEnum {
    Elevator = 0,
    PersonnelCenter = 1,
    EquipCenter = 2,
    SalesCenter = 3,
    Portal = 4
};
