#pragma once
// A placed bomb: armed by Release(), it explodes three seconds later (or 0.3 s after an armed
// neighbour within 1.5 went off), hurts every building collider within 1, and two seconds after
// the blast goes back to its pool with its explosion. The template sets the two `lights`.
//
//   BombGo* bomb = PoolHelper::Pop<BombGo>("BombGo");   // place it, activate it
//   bomb->Release();

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "framework/coroutine/CoroutineTask.h"
#include "framework/monopool/MonoRecycleItem.h"
#include "framework/task/TaskHandle.h"

class ExplosionGo;

class BombGo : public BaseFramework::MonoRecycleItem<BombGo> {
  public:
    static constexpr const char* kPoolName = "BombGo";
    static constexpr const char* kPoolFolder = "PoolPrototype/Bomb";
    static constexpr float kFuseTime = 3.0f;
    static constexpr float kChainDelay = 0.3f;
    static constexpr float kAfterBlast = 1.0f;

    engine::Ref<engine::Renderer> m_renderer;
    std::vector<engine::Ref<engine::SceneObject>> lights;
    engine::Ref<ExplosionGo> explosion;
    bool isRelease = false;
    BaseFramework::TaskHandle<BaseFramework::CoroutineTask> task;
    // The character that placed it (set by the player controller).
    engine::Ref<engine::Transform> roleTransform;

    static void RegisterTemplateFields();

    // Arms a bomb that was just placed and activated, and starts its countdown.
    void Release();
    // The chain reaction: explodes an armed bomb at once; nothing for one that is not armed.
    void ReleaseNow();

    void Awake() override;
    void Update() override;
    using MonoRecycleItem<>::OnRecycle;
    void OnRecycle() override;

  private:
    void DoDetect();
    void StartAftermath();
    void FinishAftermath();
    void SetShown(bool shown);
    // A light object's light and bulb, looked up once: the bulbs blink every frame.
    struct Bulb {
        const engine::SceneObject* from = nullptr;
        engine::Ref<engine::Light> light;
        engine::Ref<engine::Renderer> renderer;
    };
    const std::vector<Bulb>& bulbs();
    std::vector<Bulb> bulbs_;
    double armedAt_ = 0;
};
