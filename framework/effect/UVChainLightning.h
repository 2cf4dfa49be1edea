#pragma once
// A flickering lightning bolt between two transforms, drawn by the line renderer on the same
// object. Every onceDuration seconds, for multDuration seconds, it regenerates a jagged path by
// recursive midpoint displacement (2^segment pieces; segment outside 1..8 draws a straight line)
// and moves to another cell of the material's texture sheet (matTextureColumns x
// matTextureRows cells, changed per animationMode).
//   bolt->multDuration = 0.3f;
//   bolt->StartLightning(from, to);
// A template that names both startPoint and endPoint lights up by itself when it starts, for
// 100 s. A missing (or destroyed) end point clears the line at the next regeneration and stops.

#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/template/TemplateComponent.h"
#include "framework/effect/EffectRandom.h"
#include "framework/effect/LightningBoltMode.h"

namespace BaseFramework {

class UVChainLightning : public engine::TemplateComponent<UVChainLightning> {
  public:
    UVChainLightning() = default;
    // A copy takes the template's settings and end points (re-pointed into the copy by
    // instancing), not the running bolt.
    UVChainLightning(const UVChainLightning& other);

    // Remembers the end points and (re)starts the regeneration; a missing one clears the line.
    void StartLightning(engine::Transform* start, engine::Transform* end);
    // Stops regenerating and clears the line.
    void StopLightning();
    bool IsRunning() const { return _running; }

    // One bolt from s to e with `generations` subdivisions, drawn into the line with the next
    // texture cell (what each regeneration does; public so the shape can be checked).
    void GenerateBolt(const glm::vec3& s, const glm::vec3& e, int generations);
    // The texture cell the last draw selected.
    int CurrentCell() const { return _currentCell; }

    // hooks
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // tuning (set on the template)
    int segment = 6;
    float multDuration = 1;
    float onceDuration = 0.05f;
    float chaosFactor = 0.15f;
    int matTextureRows = 1;
    int matTextureColumns = 1;
    LightningBoltMode animationMode = LightningBoltMode::None;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;

    // state
    EffectRandom randomGenerator;
    glm::vec2 matTextureSize{1.0f};
    std::vector<glm::vec2> matTextureOffset;
    engine::Ref<engine::LineRenderer> lineRenderer;
    int animationOffsetIndex = 0;
    int animationPingPongDir = 1;
    engine::Ref<engine::Transform> startTrans;
    engine::Ref<engine::Transform> endTrans;
    std::vector<std::pair<glm::vec3, glm::vec3>> segmentList;

  private:
    static engine::Sequence Regenerate(engine::Ref<UVChainLightning> self);
    glm::vec3 RandomVector(const glm::vec3& a, const glm::vec3& b, float offset);
    void SelectCell();
    void ClearLine();
    void StopRoutine();

    engine::SequenceHandle _routine = 0;
    bool _running = false;
    int _currentCell = 0;
};

}  // namespace BaseFramework
