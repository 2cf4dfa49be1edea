#pragma once
// Pooled test components, in the global namespace as the game's own are, so their type name
// (and the pool name of the calls without a name) is the plain class name.

#include <string>

#include "engine/template/ComponentRegistry.h"
#include "framework/monopool/EffectMonoRecycleItem.h"
#include "framework/monopool/MonoRecycleItem.h"

class PoolBall : public BaseFramework::MonoRecycleItem<PoolBall> {
  public:
    using MonoRecycleItem<>::OnRecycle;

    std::string label;
    float freeze = 0.05f;
    int shown = 0;
    int recycled = 0;
    bool recycledFlagAtShow = false;

    float freezeTime() const override { return freeze; }
    void OnShow() override {
        ++shown;
        recycledFlagAtShow = isRecycled();
    }
    void OnRecycle() override {
        ++recycled;
        MonoRecycleItem<>::OnRecycle();
    }
};

class PoolSpark : public BaseFramework::EffectMonoRecycleItem<PoolSpark> {};

inline void RegisterPoolItemsOnce() {
    static const bool done = [] {
        engine::ComponentRegistry::define<PoolBall>("PoolBall").field("label", &PoolBall::label);
        engine::ComponentRegistry::define<PoolSpark>("PoolSpark").field("showTime", &PoolSpark::showTime);
        return true;
    }();
    (void)done;
}
