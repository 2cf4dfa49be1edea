// What the renderer's CPU side costs a frame, without a GPU (null backend): gathering and
// sorting a level's worth of renderers (a few hundred buildings, pieces and bombs, some of them
// transparent), rebuilding camera-facing lines (a lightning bolt has 65 points), and laying out
// and queueing a screen of interface text. At 30 frames per second a frame has 33 ms; these
// should stay well under one.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

void BM_BuildFrame(benchmark::State& state) {
    Engine::reset();
    SceneObject::create("Camera")->addComponent<Camera>();
    auto solid = Material::create(), glass = Material::create("Transparent");
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* o = SceneObject::create("Piece");
        o->transform()->setPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
        o->addComponent<MeshRenderer>(MeshPrimitives::shared(PrimitiveType::Cube),
                                      i % 10 == 0 ? glass : solid);
    }
    RenderSystem& rs = RenderSystem::get();
    for (auto _ : state) {
        FrameData f = rs.buildFrame();
        benchmark::DoNotOptimize(f.passes.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    Engine::reset();
}
BENCHMARK(BM_BuildFrame)->Arg(100)->Arg(500)->Arg(2000);

void BM_LineStrip(benchmark::State& state) {
    Engine::reset();
    auto* line = SceneObject::create("Bolt")->addComponent<LineRenderer>();
    std::vector<glm::vec3> points;
    for (int i = 0; i < 65; ++i) points.emplace_back(static_cast<float>(i) * 0.15f, (i % 3) * 0.1f, 5);
    line->setPositions(points);
    auto mesh = Mesh::create();
    for (auto _ : state) {
        line->buildStrip({0, 2, -5}, *mesh);
        benchmark::DoNotOptimize(mesh->positions().data());
    }
    Engine::reset();
}
BENCHMARK(BM_LineStrip);

void BM_ScreenOfText(benchmark::State& state) {
    Canvas2D canvas;
    TextStyle style;
    style.size = 28;
    const std::string label = "<b>Gold</b> <color=#ffd700>12.5K</color> mineral 42";
    // Warm the glyph cache: the steady state is what a running game pays.
    canvas.drawText(label, {0, 0, 400, 60}, style);
    canvas.clear();
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) canvas.drawText(label, {0, static_cast<float>(i * 30), 400, 60}, style);
        benchmark::DoNotOptimize(canvas.batches().data());
        canvas.clear();
    }
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_ScreenOfText);

}  // namespace
