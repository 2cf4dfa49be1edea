#pragma once
// Scatters rocks over a level: when it starts, one "rock_01" per tree instance of its terrain,
// at the tree's position (normalized, times 1000) plus its own world position, turned by the
// tree's rotation in degrees; then it switches its own object off.

#include "engine/core/Component.h"

class SceneTerrainEditor : public engine::ComponentBase<SceneTerrainEditor> {
  public:
    static constexpr const char* kRockTemplate = "rock_01";
    static constexpr float kTerrainSize = 1000.0f;

    engine::Ref<engine::SceneObject> terrain;

    static void RegisterTemplateFields();

    void Start() override;
};
