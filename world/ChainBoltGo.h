#pragma once
// The lightning bolt of a chain reaction: drawn from the exploding bomb to a bomb it sets off,
// for as long as that bomb takes to go off, then back to its pool.
//   ChainBoltGo::Link(bomb->transform(), other->transform(), 0.3f);
// The bolt itself is the framework's UVChainLightning on the template; the pool is "ChainBoltGo"
// in "PoolPrototype/Bomb". A bolt whose end goes away (the other bomb returned early) clears itself.

#include "engine/core/Transform.h"
#include "framework/effect/UVChainLightning.h"
#include "framework/monopool/MonoRecycleItem.h"

class ChainBoltGo : public BaseFramework::MonoRecycleItem<ChainBoltGo> {
  public:
    using MonoRecycleItem<>::OnRecycle;

    static constexpr const char* kPoolName = "ChainBoltGo";
    static constexpr const char* kPoolFolder = "PoolPrototype/Bomb";

    // A bolt from `from` to `to` for `seconds`; null (logged) when the pool has no template.
    static ChainBoltGo* Link(engine::Transform* from, engine::Transform* to, float seconds);

    engine::Ref<BaseFramework::UVChainLightning> bolt;

    void OnRecycle() override;
    static void RegisterTemplateFields();

  private:
    void Show(engine::Transform* from, engine::Transform* to, float seconds);
};
