/*
 * Draws a jagged bolt and redraws it on a timer. StartLightning stores the end points and starts
 * the Regenerate sequence, which calls GenerateBolt at each step; that builds the path, hands it
 * to the line renderer and lets SelectCell shift the texture. _routine and _running describe the
 * one sequence that may be active, and every way of ending it resets both. Awake must come first,
 * since it fetches the renderer and builds the cell table.
 */
#include "framework/effect/UVChainLightning.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"

namespace BaseFramework {

UVChainLightning::UVChainLightning(const UVChainLightning& other)
    : engine::TemplateComponent<UVChainLightning>(other),
      segment(other.segment),
      multDuration(other.multDuration),
      onceDuration(other.onceDuration),
      chaosFactor(other.chaosFactor),
      matTextureRows(other.matTextureRows),
      matTextureColumns(other.matTextureColumns),
      animationMode(other.animationMode),
      startPoint(other.startPoint),
      endPoint(other.endPoint) {}

// ---- set-up

void UVChainLightning::Awake() {
    lineRenderer = engine::Ref<engine::LineRenderer>(getComponent<engine::LineRenderer>());
    ClearLine();
    // Clamped before the divisions below, which need at least one column and one row.
    if (matTextureColumns <= 0) matTextureColumns = 1;
    if (matTextureRows <= 0) matTextureRows = 1;
    if (matTextureColumns * matTextureRows <= 1 && animationMode != LightningBoltMode::None)
        animationMode = LightningBoltMode::None;

    matTextureSize = {1.0f / static_cast<float>(matTextureColumns),
                      1.0f / static_cast<float>(matTextureRows)};
    if (lineRenderer)
        if (engine::Material* material = lineRenderer->material())
            material->setMainTextureScale(matTextureSize);
    // Cells are stored row by row. With 4 columns and 2 rows, cell 5 is column 1 of row 1, at
    // offset (0.25, 0.5).
    matTextureOffset.assign(static_cast<size_t>(matTextureRows * matTextureColumns), glm::vec2(0.0f));
    for (int r = 0; r < matTextureRows; ++r)
        for (int c = 0; c < matTextureColumns; ++c)
            matTextureOffset[static_cast<size_t>(c + r * matTextureColumns)] = {
                static_cast<float>(c) / static_cast<float>(matTextureColumns),
                static_cast<float>(r) / static_cast<float>(matTextureRows)};
}

void UVChainLightning::Start() {
    // Only a template that names its own end points runs by itself; a bolt that code started
    // before this first frame keeps its end points and its duration.
    if (!startPoint || !endPoint) return;
    multDuration = 100;
    StartLightning(startPoint.get(), endPoint.get());
}

void UVChainLightning::OnDisable() {
    // Leaving the active tree ends the sequence; forget its handle.
    _routine = 0;
    _running = false;
}

// ---- running

void UVChainLightning::StartLightning(engine::Transform* start, engine::Transform* end) {
    startTrans = engine::Ref<engine::Transform>(start);
    endTrans = engine::Ref<engine::Transform>(end);
    // Ends an earlier sequence first, so that two never redraw the same line.
    StopRoutine();
    if (!startTrans || !endTrans) {
        ClearLine();
        return;
    }
    if (!gameObject()->activeInHierarchy()) return;  // an inactive host cannot run the sequence
    // The sequence runs at once up to its first wait, and may already have ended then.
    _running = true;
    engine::SequenceHandle handle = startSequence(Regenerate(engine::Ref<UVChainLightning>(this)));
    // With multDuration at 0 the sequence ends inside startSequence and has already cleared
    // _running; keeping its handle would leave a finished sequence recorded as active.
    _routine = _running ? handle : 0;
}

void UVChainLightning::StopLightning() {
    StopRoutine();
    ClearLine();
}

void UVChainLightning::StopRoutine() {
    if (_routine != 0) stopSequence(_routine);
    _routine = 0;
    _running = false;
}

engine::Sequence UVChainLightning::Regenerate(engine::Ref<UVChainLightning> self) {
    // Adds up the requested waits, not measured time. With multDuration 1 and onceDuration 0.25,
    // bolts are drawn at 0, 0.25, 0.5 and 0.75, and the line is cleared at 1. onceDuration must be
    // above 0 for the sum to advance.
    double elapsed = 0;
    // Checked again after each wait, because the component may have been destroyed meanwhile.
    while (self) {
        if (elapsed >= self->multDuration || !self->startTrans || !self->endTrans) {
            self->ClearLine();
            self->_routine = 0;
            self->_running = false;
            co_return;
        }
        // Positions are read anew for each bolt, so it follows moving end points.
        self->GenerateBolt(self->startTrans->position(), self->endTrans->position(), self->segment);
        elapsed += self->onceDuration;
        co_await engine::wait::Seconds{self->onceDuration};
    }
}

void UVChainLightning::ClearLine() {
    if (lineRenderer) lineRenderer->setPositionCount(0);
}

// ---- the bolt

void UVChainLightning::GenerateBolt(const glm::vec3& s, const glm::vec3& e, int generations) {
    // Each generation appends its halves behind the pieces it splits, and only the last generation
    // is kept. For 2 generations the list grows from 1 to 3 to 7 entries, first ends at 3, and
    // erasing those 3 leaves the 4 final pieces in order from s to e.
    segmentList.clear();
    segmentList.emplace_back(s, e);
    if (generations >= 1 && generations <= 8) {
        float offset = glm::distance(s, e) * chaosFactor;
        size_t first = 0;  // the pieces of the previous generation start here
        for (int g = 0; g < generations; ++g) {
            const size_t end = segmentList.size();
            for (size_t i = first; i < end; ++i) {
                // Copies the piece: the emplace_back calls below may reallocate the list, and a
                // reference into it would dangle.
                const auto [a, b] = segmentList[i];
                const glm::vec3 mid = (a + b) * 0.5f + RandomVector(a, b, offset);
                segmentList.emplace_back(a, mid);
                segmentList.emplace_back(mid, b);
            }
            first = end;
            // Halving keeps the fine kinks smaller than the coarse ones: a length of 10 with
            // chaosFactor 0.15 allows 1.5, then 0.75, then 0.375.
            offset *= 0.5f;
        }
        segmentList.erase(segmentList.begin(), segmentList.begin() + static_cast<std::ptrdiff_t>(first));
    }

    std::vector<glm::vec3> points;
    points.reserve(segmentList.size() + 1);
    // Neighbouring pieces share an end, so the first start plus every piece's end gives the whole
    // path: 64 pieces make 65 points.
    points.push_back(segmentList.front().first);
    for (const auto& piece : segmentList) points.push_back(piece.second);
    if (lineRenderer) lineRenderer->setPositions(std::move(points));
    SelectCell();
}

// Returns a random offset at right angles to a-b. It builds one perpendicular p, turns it about
// the direction d by a random angle, and scales it.
glm::vec3 UVChainLightning::RandomVector(const glm::vec3& a, const glm::vec3& b, float offset) {
    const glm::vec3 delta = b - a;
    const float length = glm::length(delta);
    glm::vec3 d = length > 0 ? delta / length : glm::vec3(0.0f);
    glm::vec3 p(1.0f, 0.0f, 0.0f);
    if (length > 0) {
        const float x = d.x, y = d.y, z = d.z;
        // Each formula solves dot(p, d) = 0 for one component, and the tests pick one that cannot
        // be zero as divisor. For d = (0, 1, 0) the second case gives (1, 0, 1) before
        // normalizing.
        if (std::fabs(x) >= std::fabs(y) && std::fabs(y) >= std::fabs(z))
            p = {-(y + z) / x, 1.0f, 1.0f};
        else if (std::fabs(y) >= std::fabs(z))
            p = {1.0f, -(x + z) / y, 1.0f};
        else
            p = {1.0f, 1.0f, -(x + y) / z};
        p = glm::normalize(p);
    }
    const double u1 = randomGenerator.NextDouble();
    const double u2 = randomGenerator.NextDouble();
    const glm::vec3 turned =
        length > 0 ? glm::angleAxis(glm::radians(static_cast<float>(u2 * 360.0)), d) * p : p;
    // The added 0.1 keeps a kink even when u1 is 0. With offset 1.5 and u1 0.4 the shift is 0.75
    // long.
    return turned * static_cast<float>((u1 + 0.1) * offset);
}

void UVChainLightning::SelectCell() {
    const int n = static_cast<int>(matTextureOffset.size());
    int index = 0;
    switch (animationMode) {
        case LightningBoltMode::None:
            break;
        case LightningBoltMode::Random:
            index = randomGenerator.Next(0, n);
            break;
        case LightningBoltMode::Loop:
            index = animationOffsetIndex;
            animationOffsetIndex += 1;
            if (animationOffsetIndex >= n) animationOffsetIndex = 0;
            break;
        case LightningBoltMode::PingPong:
            // With 4 cells the order is 0, 1, 2, 3, 2, 1, 0, 1: turning at n - 2 and at 1 avoids
            // showing an end cell twice in a row.
            index = animationOffsetIndex;
            animationOffsetIndex += animationPingPongDir;
            if (animationOffsetIndex >= n) {
                animationOffsetIndex = n - 2;
                animationPingPongDir = -1;
            } else if (animationOffsetIndex < 0) {
                animationOffsetIndex = 1;
                animationPingPongDir = 1;
            }
            break;
    }
    // Falls back to the first cell if the stored index does not fit the table, as when the mode is
    // set to PingPong after Awake on a single-cell sheet.
    if (index < 0 || index >= n) index = 0;
    _currentCell = index;
    // The table is empty until Awake has run, so there is no offset to apply.
    if (n == 0 || !lineRenderer) return;
    if (engine::Material* material = lineRenderer->material())
        material->setMainTextureOffset(matTextureOffset[static_cast<size_t>(index)]);
}

}  // namespace BaseFramework
