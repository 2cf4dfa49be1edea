/*
 * Carries a gem from lying in the level to paying out gold. On ON_UPDATE, DetectStep waits for the
 * character or the timer; a one-second rise follows, then MoveStep flies the gem over until Arrive
 * pays and returns it to the pool. The flags detecting_ and moving_ record which listener is
 * hooked, so OnDisable removes just that one.
 */
#include "world/GemGo.h"

#include <glm/glm.hpp>

#include "core/EventID.h"
#include "core/PlayStats.h"
#include "data/UserInfo.h"
#include "engine/core/Time.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/EventManager.h"
#include "framework/coroutine/CoroutineTaskExtension.h"
#include "world/PlayerController.h"
#include "world/PlayerTextHud.h"

using BaseFramework::EventManager;
using BaseFramework::MakeListener;

namespace {

constexpr float kWait = 5.0f;
constexpr float kPickUpDistance = 1.0f;
constexpr float kArriveDistance = 0.5f;
constexpr float kFlySpeed = 12.0f;
constexpr float kShrinkTo = 0.3f;

// A step that would reach or pass the goal returns the goal itself. From 5 units away, a step of
// 0.2 leaves 4.8. A zero length returns before the division.
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    glm::vec3 d = to - from;
    float len = glm::length(d);
    if (len <= maxStep || len == 0) return to;
    return from + d / len * maxStep;
}

}  // namespace

void GemGo::RegisterTemplateFields() {
    engine::ComponentRegistry::define<GemGo>("GemGo");
}

void GemGo::OnEnable() {
    detectSuccess = false;
    detecting_ = true;
    EventManager::AddEvent(EventID::ON_UPDATE, MakeListener(this, &GemGo::DetectStep));
    // An earlier timer must go before the new one is stored, or it could set detectSuccess too
    // soon.
    ReleaseTask();
    task = BaseFramework::CoroutineTaskExtension::Delay(this, kWait)
               .Do([this] { detectSuccess = true; })
               .AutoRecycle(false)
               .Execute();
}

void GemGo::OnDisable() {
    // A gem put away mid-flight must not keep listening.
    if (detecting_) EventManager::RemoveEvent(EventID::ON_UPDATE, MakeListener(this, &GemGo::DetectStep));
    if (moving_) EventManager::RemoveEvent(EventID::ON_UPDATE, MakeListener(this, &GemGo::MoveStep));
    detecting_ = moving_ = false;
}

void GemGo::DetectStep() {
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return;
    float distance = glm::distance(transform()->position(), player->transform()->position());
    // A gem 3 units away waits, one 0.9 away starts at once. After 5 s detectSuccess is set and
    // distance no longer matters.
    if (!detectSuccess && distance >= kPickUpDistance) return;
    EventManager::RemoveEvent(EventID::ON_UPDATE, MakeListener(this, &GemGo::DetectStep));
    detecting_ = false;
    engine::Ref<GemGo> self(this);
    engine::tween::blendableLocalMoveBy(transform(), glm::vec3(0.0f, 1.0f, 0.0f), 1.0f).onComplete([self] {
        // The gem may be put away during the rise. Hooking MoveStep then would leave an inactive
        // gem listening.
        if (!self || !self->gameObject()->activeInHierarchy()) return;
        self->moving_ = true;
        EventManager::AddEvent(EventID::ON_UPDATE, MakeListener(self.get(), &GemGo::MoveStep));
    });
}

void GemGo::MoveStep() {
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return;
    glm::vec3 target = player->transform()->position();
    if (glm::distance(transform()->position(), target) < kArriveDistance) {
        Arrive();
        return;
    }
    float dt = engine::Time::deltaTime();
    transform()->setPosition(moveTowards(transform()->position(), target, kFlySpeed * dt));
    // The clamp makes a frame longer than 0.1 s end on the final scale, not beyond it.
    float t = glm::clamp(10.0f * dt, 0.0f, 1.0f);
    transform()->setLocalScale(glm::mix(transform()->localScale(), glm::vec3(kShrinkTo), t));
}

void GemGo::Arrive() {
    // Unhooked before paying, so a later update cannot pay for the same gem again.
    EventManager::RemoveEvent(EventID::ON_UPDATE, MakeListener(this, &GemGo::MoveStep));
    moving_ = false;
    UserInfo::instance().AddGold(BigInt(kGold));
    ++PlayStats::Get().gemsCollected;
    if (PlayerTextHud::Instance) PlayerTextHud::Instance->ShowGoldHud(BigInt(kGold));
    ReturnToPool();
}

// The timer is created with AutoRecycle(false), so it is released by hand here.
void GemGo::ReleaseTask() {
    task.Release();
}

void GemGo::OnRecycle() {
    ReleaseTask();
    MonoRecycleItem::OnRecycle();
}
