/*
 * A scene switch goes through three stages: Begin records the old scene and the start time,
 * SwitchProper announces the change and queues a coroutine task, and Loader does the asynchronous
 * load inside that task. The recorded values are members, read later by Notify and by the
 * minimum-time wait, so Begin has to run first. The overloads differ only in what they wait for
 * before the load. Subscribers are called through a copied list, which lets them change their
 * subscriptions from inside a callback.
 */
#include "framework/scene/SceneHelper.h"

#include "engine/core/Engine.h"
#include "framework/core/Log.h"
#include "framework/coroutine/CoroutineTask.h"
#include "framework/task/TaskHelper.h"

namespace BaseFramework {
namespace {
constexpr const char* kTag = "SceneHelper";
}

std::string SceneHelper::CurrentSceneName() const {
    engine::Scene* s = engine::SceneManager::activeScene();
    return s ? s->name() : std::string();
}

// Returns false while Loader is running; the request is then dropped without a log line, and
// neither its actions nor the notifications run.
bool SceneHelper::Begin(const std::string& name) {
    if (_isLoading) return false;
    lastSceneName = CurrentSceneName();
    startTime = engine::Time::realtimeSinceStartup();
    Log::I(kTag, "switch to {0} start time:{1}", name, startTime);
    return true;
}

void SceneHelper::LoadScene(const std::string& name) {
    // The explicit WaitSequence() picks the sequence overload; a bare nullptr would fit WaitFunc
    // equally well and make the call ambiguous.
    LoadScene(name, 0.0f, nullptr, nullptr, WaitSequence());
}

void SceneHelper::LoadScene(const std::string& name, float minTime, Action startAction, Action endAction,
                            WaitFunc wait) {
    if (!Begin(name)) return;
    if (!wait) {
        SwitchProper(name, minTime, std::move(startAction), std::move(endAction), WaitSequence());
        return;
    }
    // The continuation may run long after this call returns, so it owns copies of the name and
    // time and takes over both actions. It is mutable because moving out of captured values needs
    // them non-const.
    wait([this, name, minTime, startAction = std::move(startAction),
          endAction = std::move(endAction)]() mutable {
        SwitchProper(name, minTime, std::move(startAction), std::move(endAction), WaitSequence());
    });
}

void SceneHelper::LoadScene(const std::string& name, float minTime, Action startAction, Action endAction,
                            WaitSequence wait) {
    if (!Begin(name)) return;
    SwitchProper(name, minTime, std::move(startAction), std::move(endAction), std::move(wait));
}

void SceneHelper::SwitchProper(const std::string& name, float minTime, Action startAction, Action endAction,
                               WaitSequence wait) {
    // Subscribers hear of the change before the task is even created, so a loading screen can be
    // up before the start action runs.
    Notify(beforeSceneChange, name);
    CoroutineTask* task = TaskHelper::Create<CoroutineTask>();
    task->Name("SceneHelper_" + name);
    if (startAction) task->Do(std::move(startAction));
    task->Delay(std::vector<CoroutineTaskStream::Enumerator>{std::move(wait)});
    // The steps are queued in the order they must run: start action, wait, load, end action.
    // Loader is wrapped in a lambda, so the coroutine is created when the task asks for it, not
    // here.
    task->Delay(std::vector<CoroutineTaskStream::Enumerator>{
        [this, name, minTime] { return Loader(this, name, minTime); }});
    if (endAction) task->Do(std::move(endAction));
    task->Execute();
}

// Static, with the name taken by value: a coroutine copies its parameters into its frame, whereas
// a reference could dangle after the first suspension.
engine::Sequence SceneHelper::Loader(SceneHelper* self, std::string name, float minTime) {
    self->_isLoading = true;
    auto op = engine::SceneManager::loadSceneAsync(name, engine::LoadSceneMode::Single);
    if (!op) {
        // The engine already said why; without this the switch would wait for ever.
        Log::E(kTag, "switch to {0} failed: the scene cannot be loaded", name);
        self->_isLoading = false;
        co_return;
    }
    // Activation is held back so that a quick load does not show the new scene before minTime is
    // up. In this state a progress of 0.9 is taken as loaded.
    op->setAllowSceneActivation(false);
    while (op->progress() < 0.9f) co_await engine::wait::NextFrame{};
    // Time is counted from Begin, so the wait and the start action use up part of minTime. With
    // minTime 2 and a scene ready 1.5 seconds after Begin, about half a second is left to wait.
    while (engine::Time::realtimeSinceStartup() - self->startTime < minTime)
        co_await engine::wait::NextFrame{};
    op->setAllowSceneActivation(true);
    Log::I(kTag, "switch to {0} end time:{1}", name, engine::Time::realtimeSinceStartup());
    // Cleared before the notification, so a subscriber may start the next switch from its
    // callback.
    self->_isLoading = false;
    self->Notify(self->afterSceneChange, name);
}

void SceneHelper::Notify(std::vector<std::pair<SubscriptionId, Notification>>& list,
                         const std::string& next) {
    // Callbacks may add or remove subscriptions, which would invalidate iteration over the live
    // list. Such changes count from the next notification; one removed during this round is still
    // called.
    auto snapshot = list;
    for (auto& [id, fn] : snapshot)
        if (fn) fn(lastSceneName, next);
}

SceneHelper::SubscriptionId SceneHelper::AddBeforeSceneChange(Notification n) {
    // Both lists draw on one counter, so an id is never shared between them. Passing an id to the
    // other list's remove call does nothing.
    beforeSceneChange.emplace_back(nextId, std::move(n));
    return nextId++;
}

SceneHelper::SubscriptionId SceneHelper::AddAfterSceneChange(Notification n) {
    afterSceneChange.emplace_back(nextId, std::move(n));
    return nextId++;
}

void SceneHelper::RemoveBeforeSceneChange(SubscriptionId id) {
    std::erase_if(beforeSceneChange, [id](const auto& p) { return p.first == id; });
}

void SceneHelper::RemoveAfterSceneChange(SubscriptionId id) {
    std::erase_if(afterSceneChange, [id](const auto& p) { return p.first == id; });
}

}  // namespace BaseFramework
