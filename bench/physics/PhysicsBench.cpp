// The cost of one fixed physics step in a busy level: 400 static buildings on a ground, 1,000
// fragments that keep falling (each is thrown again from a building top after 1.4 s) on a layer
// that ignores itself, as the game's loose pieces do, 200 overlap-sphere queries on the
// "Building" layer and one character-mover move per step.
// Every step is timed on its own; the counters give the median, the 90th percentile and the
// worst step in milliseconds of wall time (the goals: a median of at most 2 ms, a 90th percentile
// of at most 3 ms), and the median and 90th percentile of the thread's CPU time, which stay
// honest when other work shares the machine.

#include <benchmark/benchmark.h>

#include <time.h>
#include <algorithm>
#include <chrono>
#include <random>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr int kGrid = 20;  // 20 x 20 buildings
constexpr float kSpacing = 3.0f;
constexpr int kFragments = 1000;
constexpr int kQueries = 200;
constexpr int kLifeSteps = 70;  // 1.4 s in the air and on the ground, as a game piece

struct Fragment {
    SceneObject* object;
    Rigidbody* body;
    int age;
};

struct Level {
    std::mt19937 rng{12345};
    std::vector<glm::vec3> roofs;
    std::vector<Fragment> fragments;
    CharacterController* mover = nullptr;
    LayerMask buildings;
    int frame = 0;

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    void build() {
        Engine::reset();
        Time::setFixedDeltaTime(kStep);
        const int layer = 8;  // the game's building layer; the engine alone does not name it
        Layers::define(layer, "Building");
        buildings = LayerMask::ofLayer(layer);
        const int pieceLayer = 10;  // the game's "Fragment" layer: pieces pass through each other
        Physics::ignoreLayerCollision(pieceLayer, pieceLayer);
        auto* ground = SceneObject::create("ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->setSize({200, 1, 200});
        for (int i = 0; i < kGrid * kGrid; ++i) {
            glm::vec3 size(uniform(1, 2), uniform(1, 4), uniform(1, 2));
            glm::vec3 at((i % kGrid) * kSpacing, size.y / 2, (i / kGrid) * kSpacing);
            auto* b = SceneObject::create("building");
            b->setLayer(layer);
            b->transform()->setPosition(at);
            b->transform()->setEulerAngles({0, uniform(0, 90), 0});
            b->addComponent<BoxCollider>()->setSize(size);
            roofs.push_back(at + glm::vec3(0, size.y / 2 + 0.3f, 0));
        }
        for (int i = 0; i < kFragments; ++i) {
            auto* f = SceneObject::create("fragment");
            f->setLayer(pieceLayer);
            f->addComponent<BoxCollider>()->setSize(glm::vec3(0.2f));
            auto* rb = f->addComponent<Rigidbody>();
            fragments.push_back({f, rb, 0});
            throwFragment(fragments.back());
            // Spread over a life (throwing sets the age to 0), so that as many pieces are thrown,
            // fly and lie still at every step; thrown all at once they would land all at once.
            fragments.back().age = i % kLifeSteps;
        }
        auto* player = SceneObject::create("Player");
        player->transform()->setPosition({kSpacing * 0.5f, 0, kSpacing * 0.5f});
        player->transform()->setLocalScale(glm::vec3(0.3f));
        mover = player->addComponent<CharacterController>();
        mover->setCenter({0, 1, 0});
    }

    void throwFragment(Fragment& f) {
        const glm::vec3& roof = roofs[rng() % roofs.size()];
        glm::vec3 at = roof + glm::vec3(uniform(-0.5f, 0.5f), uniform(0, 0.5f), uniform(-0.5f, 0.5f));
        f.object->transform()->setPosition(at);
        f.body->setVelocity({0, 0, 0});
        f.body->setAngularVelocity({0, 0, 0});
        f.body->addExplosionForce(6, roof - glm::vec3(0, 0.5f, 0), 6, 0, ForceMode::VelocityChange);
        f.age = 0;
    }

    // What a frame of the game asks of physics, then the step itself.
    void step(PhysicsWorld& world) {
        for (int q = 0; q < kQueries; ++q) {
            int k = (frame * kQueries + q) % (kGrid * kGrid);
            glm::vec3 centre((k % kGrid) * kSpacing + 1.2f, 0.2f, (k / kGrid) * kSpacing + 0.7f);
            benchmark::DoNotOptimize(Physics::overlapSphere(centre, 0.1f * (q % 10), buildings));
        }
        float angle = frame * 0.05f;
        mover->move(glm::vec3(std::cos(angle), 0, std::sin(angle)) * 0.1f);
        for (auto& f : fragments)
            if (++f.age >= kLifeSteps) throwFragment(f);
        world.step(kStep);
        ++frame;
    }
};

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

void BM_FixedStep(benchmark::State& state) {
    Level level;
    level.build();
    PhysicsWorld& world = PhysicsWorld::ensure();
    for (int i = 0; i < 2 * kLifeSteps; ++i) level.step(world);  // into the steady state
    std::vector<double> ms, cpuMs;
    for (auto _ : state) {
        double cpuStart = threadCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        level.step(world);
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
        cpuMs.push_back((threadCpuSeconds() - cpuStart) * 1e3);
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["median_cpu_ms"] = percentile(cpuMs, 0.5);
    state.counters["p90_ms"] = percentile(ms, 0.9);
    state.counters["p90_cpu_ms"] = percentile(cpuMs, 0.9);
    state.counters["max_ms"] = percentile(ms, 1.0);
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    Engine::reset();
}
BENCHMARK(BM_FixedStep)->UseManualTime()->Iterations(1500)->Unit(benchmark::kMillisecond);

}  // namespace
