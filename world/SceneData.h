#pragma once
// One scene the game built from its template (the hall or a level): its root, the child
// "BuildRoot" under which buildings, function points and reward gems are placed, and the points
// the tutorial arrow can show (hall: "SalesCenter", "EquipCenter", "Elevator"; level: its function
// points in table order). Handles, because a level can be unloaded while others still hold it.

#include <vector>

#include "engine/core/Transform.h"

struct SceneData {
    int sceneID = 0;
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> buildRoot;
    std::vector<engine::Ref<engine::Transform>> guidePoints;
};
