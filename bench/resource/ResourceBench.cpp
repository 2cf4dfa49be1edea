// Sprites are asked for by every floating text and list row, so a cached GetSprite must cost
// about one hash lookup; this measures it next to a cached resource load (path normalising
// included) and to loading and copying a small template.
//   cmake --preset bench && cmake --build build/bench --target bench_resource &&
//   build/bench/bin/bench_resource

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "framework/resource/TPAtlasManager.h"

namespace {

const std::string kRoot = BF_SOURCE_ROOT;

void mount(const std::string& folder) {
    engine::log::setOutputEnabled(false);
    engine::Templates::reset();
    engine::Engine::reset();
    engine::Resources::reset();
    BaseFramework::TPAtlasManager::Reset();
    engine::Resources::setRoot(kRoot + "/" + folder);
}

void BM_GetSpriteCached(benchmark::State& state) {
    mount("tests/engine/resources/fixtures");
    BaseFramework::TPAtlasManager::GetSprite("ItemAtlas", "7");
    const std::string atlas = "ItemAtlas", sprite = "7";
    for (auto _ : state) benchmark::DoNotOptimize(BaseFramework::TPAtlasManager::GetSprite(atlas, sprite));
}
BENCHMARK(BM_GetSpriteCached);

void BM_ResourceLoadCached(benchmark::State& state) {
    mount("tests/engine/resources/fixtures");
    engine::Resources::load<engine::Texture>("Textures/Red");
    for (auto _ : state) benchmark::DoNotOptimize(engine::Resources::load<engine::Texture>("Textures/Red"));
}
BENCHMARK(BM_ResourceLoadCached);

void BM_TemplateLoadUncached(benchmark::State& state) {
    mount("tests/framework/resource/fixtures");
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Templates::load("Widget/Portal"));
        state.PauseTiming();
        engine::Templates::reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TemplateLoadUncached);

void BM_TemplateInstantiate(benchmark::State& state) {
    mount("tests/framework/resource/fixtures");
    engine::SceneObject* portal = engine::Templates::load("Widget/Portal");
    for (auto _ : state) {
        engine::SceneObject* copy = engine::instantiate(*portal);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        engine::destroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TemplateInstantiate);

}  // namespace
