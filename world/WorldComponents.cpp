#include "world/WorldComponents.h"

void registerWorldComponents() {
    // One line per class family: BuildingGo::RegisterTemplateFields(), ...
}
