// What a scene pool saves: a frame's worth of pieces (a building's 40 fragments) taken from a
// MonoPool and given back, against instantiating the same template and destroying the copies.
// The template is shaped like a game piece: a mesh renderer, a box collider and a rigidbody, and
// a child with its own renderer, so that copies register with physics and rendering as the
// game's do.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/monopool/MonoRecycleItem.h"

namespace {

constexpr int kPiecesPerFrame = 40;

class BenchPiece : public BaseFramework::MonoRecycleItem<BenchPiece> {
  public:
    // Handed out again at once: the loop below has no game time passing.
    float freezeTime() const override { return 0; }
};

engine::SceneObject* makeTemplate() {
    engine::Engine::reset();
    engine::PhysicsWorld::ensure();
    auto* holder = engine::SceneObject::create("Templates");
    holder->setActive(false);
    auto* piece = engine::SceneObject::create("BenchPiece", holder->transform());
    auto material = engine::Material::create();
    piece->addComponent<engine::MeshRenderer>(engine::MeshPrimitives::cube(), material);
    piece->addComponent<engine::BoxCollider>()->setSize(glm::vec3(0.3f));
    piece->addComponent<engine::Rigidbody>();
    piece->addComponent<BenchPiece>();
    auto* shard = engine::SceneObject::create("Shard", piece->transform());
    shard->transform()->setLocalPosition({0, 0.2f, 0});
    shard->addComponent<engine::MeshRenderer>(engine::MeshPrimitives::cube(), material);
    return piece;
}

void BM_PoolPopPush(benchmark::State& state) {
    engine::SceneObject* piece = makeTemplate();
    auto& pool = BaseFramework::PoolHelper::InitPool<BenchPiece>(piece);
    pool.Prepare(kPiecesPerFrame);
    std::vector<BenchPiece*> taken(kPiecesPerFrame);
    for (auto _ : state) {
        for (auto& p : taken) {
            // A cached piece comes back parked; the game places it and wakes it, as here.
            p = BaseFramework::PoolHelper::Pop<BenchPiece>("BenchPiece");
            p->transform()->setParent(nullptr, false);
            p->gameObject()->setActive(true);
        }
        for (auto* p : taken) p->ReturnToPool();
    }
    state.SetItemsProcessed(state.iterations() * kPiecesPerFrame);
    pool.Clear();
    engine::Engine::reset();
}
BENCHMARK(BM_PoolPopPush)->Unit(benchmark::kMicrosecond);

void BM_InstantiateDestroy(benchmark::State& state) {
    engine::SceneObject* piece = makeTemplate();
    std::vector<engine::SceneObject*> copies(kPiecesPerFrame);
    for (auto _ : state) {
        for (auto& c : copies) c = engine::instantiate(*piece);
        for (auto* c : copies) engine::destroyImmediate(c);
    }
    state.SetItemsProcessed(state.iterations() * kPiecesPerFrame);
    engine::Engine::reset();
}
BENCHMARK(BM_InstantiateDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
