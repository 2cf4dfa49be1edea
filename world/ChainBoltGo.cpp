/*
 * Shows a timed lightning bolt on a pooled object. Link sets up the pool, pops an object and hands
 * it to Show, which starts the bolt and schedules its return. OnRecycle stops the lightning before
 * the base class does its own recycling.
 */
#include "world/ChainBoltGo.h"

#include <exception>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/core/Log.h"
#include "framework/coroutine/CoroutineTaskExtension.h"
#include "framework/monopool/MonoPoolHelper.h"

using namespace BaseFramework;

ChainBoltGo* ChainBoltGo::Link(engine::Transform* from, engine::Transform* to, float seconds) {
    ChainBoltGo* go = nullptr;
    try {
        PoolHelper::InitPool<ChainBoltGo>(kPoolName, kPoolFolder);
        go = PoolHelper::Pop<ChainBoltGo>(kPoolName);
    } catch (const std::exception& e) {
        // A missing bolt costs the look of a chain reaction, not the reaction itself.
        Log::W("ChainBoltGo", "no bolt: {0}", std::string(e.what()));
        return nullptr;
    }
    if (go) go->Show(from, to, seconds);
    return go;
}

void ChainBoltGo::Show(engine::Transform* from, engine::Transform* to, float seconds) {
    gameObject()->setActive(true);
    // With no bolt there is nothing to draw, so the object goes straight back instead of waiting
    // out the delay.
    if (!bolt) {
        ReturnToPool();
        return;
    }
    bolt->multDuration = seconds;
    bolt->StartLightning(from, to);
    // The callback tests this reference first, as the object may be gone when the delay ends.
    engine::Ref<ChainBoltGo> self(this);
    CoroutineTaskExtension::Delay(this, seconds)
        .Do([self] {
            if (self) self->ReturnToPool();
        })
        .Execute();
}

void ChainBoltGo::OnRecycle() {
    if (bolt) bolt->StopLightning();
    MonoRecycleItem<>::OnRecycle();
}

void ChainBoltGo::RegisterTemplateFields() {
    engine::ComponentRegistry::define<ChainBoltGo>("ChainBoltGo").field("bolt", &ChainBoltGo::bolt);
}
