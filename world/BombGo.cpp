/*
 * Drives a bomb from arming to its return to the pool as a chain of delayed steps held in task.
 * The fuse ends in DoDetect, which deals the damage and schedules ReleaseNow on armed neighbours;
 * a neighbour then drops its own countdown, explodes and runs the same aftermath. isRelease marks
 * a bomb that is armed and has not exploded yet, and it gates the blinking, the chain reaction and
 * a second explosion.
 */
#include "world/BombGo.h"

#include <cmath>

#include "core/GameConfig.h"
#include "core/PlayStats.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/core/Log.h"
#include "framework/coroutine/CoroutineTaskExtension.h"
#include "framework/effect/ExpressionModule.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "world/BuildingGo.h"
#include "world/ChainBoltGo.h"
#include "world/ExplosionGo.h"
#include "world/PlayerController.h"

namespace {
constexpr const char* kBombTag = "BombGo";
// The lights blink from twice a second to ten times a second as the fuse burns down.
constexpr float kSlowBlink = 2.0f;
constexpr float kFastBlink = 10.0f;
// The sequence-frame flash and smoke shown over each explosion.
constexpr const char* kBlastEffect = "Blast";
}  // namespace

void BombGo::RegisterTemplateFields() {
    engine::ComponentRegistry::define<BombGo>("BombGo").field("lights", &BombGo::lights);
}

void BombGo::Awake() {
    m_renderer = getComponent<engine::Renderer>();
}

void BombGo::Release() {
    isRelease = true;
    ++PlayStats::Get().bombsPlaced;
    armedAt_ = engine::Time::time();
    task = BaseFramework::CoroutineTaskExtension::Delay(this, kFuseTime)
               .Do([this] { DoDetect(); })
               .Delay(kAfterBlast)
               .Do([] {
                   if (PlayerController* player = PlayerController::Instance.get()) player->OnBombDestory();
               })
               .Delay(kAfterBlast)
               .Do([this] { FinishAftermath(); })
               .Execute();
}

// The state is tested again because the bomb may have exploded by itself during the chain delay.
// If A is armed at 0 s and B at 0.1 s, A explodes at 3.0 and B at 3.1, so A's call at 3.3 does
// nothing; a B armed at 1.0 explodes at 3.3 instead of 4.0.
void BombGo::ReleaseNow() {
    if (!isRelease) return;
    ++PlayStats::Get().chainReactions;
    // The countdown goes first; left running, it would set the bomb off a second time.
    task.Release();
    DoDetect();
    StartAftermath();
}

void BombGo::StartAftermath() {
    task = BaseFramework::CoroutineTaskExtension::Delay(this, kAfterBlast)
               .Do([] {
                   if (PlayerController* player = PlayerController::Instance.get()) player->OnBombDestory();
               })
               .Delay(kAfterBlast)
               .Do([this] { FinishAftermath(); })
               .Execute();
}

void BombGo::FinishAftermath() {
    task = nullptr;
    if (ExplosionGo* effect = explosion.get()) effect->ReturnToPool();
    // The effect is back in its pool and may serve another bomb, so this one must not keep a
    // reference to it.
    explosion = nullptr;
    ReturnToPool();
}

void BombGo::DoDetect() {
    ++PlayStats::Get().explosions;
    const glm::vec3 here = transform()->position();
    // An exception here costs only the picture: the damage and the chain reaction below still
    // happen.
    try {
        BaseFramework::PoolHelper::InitPool<ExplosionGo>(ExplosionGo::kPoolName, ExplosionGo::kPoolFolder);
        if (ExplosionGo* effect = BaseFramework::PoolHelper::Pop<ExplosionGo>(ExplosionGo::kPoolName)) {
            engine::Transform* t = effect->transform();
            t->setPosition(here);
            t->setLocalScale(glm::vec3(1.0f));
            effect->gameObject()->setActive(true);
            explosion = effect;
            BaseFramework::ExpressionModule::ShowSequenceFrameAnim(kBlastEffect, t);
        }
    } catch (const std::exception& e) {
        BaseFramework::Log::E(kBombTag, "no explosion: {0}", e.what());
    }
    // Only the looks go. The object stays active, as the aftermath steps still belong to it.
    SetShown(false);

    for (engine::Collider* hit :
         engine::Physics::overlapSphere(here, GameConfig::RADIUS, GameConfig::Bomb_Detect_Layer()))
        if (auto* building = hit->gameObject()->getComponent<BuildingGo>()) building->Hurt(here);
    // Cleared before the search for neighbours, whose sphere is centred on this bomb: it could
    // otherwise find itself armed and link to itself. It also stops the blinking.
    isRelease = false;

    for (engine::Collider* hit :
         engine::Physics::overlapSphere(here, GameConfig::BOMB_RADIUS, GameConfig::Bomb_Layer())) {
        BombGo* other = hit->gameObject()->getComponent<BombGo>();
        if (!other || !other->isRelease) continue;
        // Held as a Ref and checked again later, since the neighbour may be gone when the delay
        // ends.
        engine::Ref<BombGo> neighbour(other);
        ChainBoltGo::Link(transform(), other->transform(), kChainDelay);
        // Not stored in task, so the delays for several neighbours run side by side and the
        // aftermath chain is left alone.
        BaseFramework::CoroutineTaskExtension::Delay(this, kChainDelay)
            .Do([neighbour] {
                if (BombGo* bomb = neighbour.get()) bomb->ReleaseNow();
            })
            .Execute();
    }
}

const std::vector<BombGo::Bulb>& BombGo::bulbs() {
    bulbs_.resize(lights.size());
    for (size_t i = 0; i < lights.size(); ++i) {
        const engine::SceneObject* object = lights[i].get();
        Bulb& bulb = bulbs_[i];
        // A copy of the bomb has lights of its own; a light object that went away has nothing.
        if (bulb.from == object && object) continue;
        bulb.from = object;
        bulb.light = object ? object->getComponent<engine::Light>() : nullptr;
        bulb.renderer = object ? object->getComponent<engine::Renderer>() : nullptr;
    }
    return bulbs_;
}

void BombGo::SetShown(bool shown) {
    if (engine::Renderer* r = m_renderer.get()) r->setEnabled(shown);
    // Calling bulbs() also brings bulbs_ in line with lights, which the direct use of bulbs_[i]
    // below relies on.
    for (size_t i = 0; i < bulbs().size(); ++i)
        if (engine::SceneObject* object = lights[i].get()) {
            object->setActive(shown);
            // Enabled even when hiding, because the blink may have stopped in its dark half and a
            // reused bomb would start with dark bulbs.
            if (engine::Light* l = bulbs_[i].light.get()) l->setEnabled(true);
            if (engine::Renderer* r = bulbs_[i].renderer.get()) r->setEnabled(true);
        }
}

void BombGo::Update() {
    if (!isRelease) return;
    const float burnt =
        std::clamp(static_cast<float>(engine::Time::time() - armedAt_) / kFuseTime, 0.0f, 1.0f);
    // The blink speeds up with the burnt share of the fuse; the phase integrates the rising rate.
    const float t = burnt * kFuseTime;
    // This is the integral of a rate rising from 2 to 10 over the 3 s fuse: at 1.5 s it is 3 + 3 =
    // 6 blinks, at 3 s it is 6 + 12 = 18. Multiplying the current rate by the time would give 30
    // at the end.
    const float phase = kSlowBlink * t + 0.5f * (kFastBlink - kSlowBlink) / kFuseTime * t * t;
    // The first half of each blink is lit: phase 6.3 is on, 6.7 is off.
    const bool on = std::fmod(phase, 1.0f) < 0.5f;
    for (const Bulb& bulb : bulbs()) {
        if (engine::Light* l = bulb.light.get()) l->setEnabled(on);
        if (engine::Renderer* r = bulb.renderer.get()) r->setEnabled(on);
    }
}

void BombGo::OnRecycle() {
    isRelease = false;
    // Undoes the hiding done by DoDetect, so the next user of this pooled bomb gets a visible one.
    SetShown(true);
    MonoRecycleItem<BombGo>::OnRecycle();
}
