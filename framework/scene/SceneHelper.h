#pragma once
// Switches the engine's active scene by name, asynchronously: an optional wait first, a minimum
// duration in real time, start and end callbacks, and notifications before and after the change
// (e.g. to show and hide a loading screen). The switch runs as one coroutine task on the
// persistent executor, so it survives the scene change. Log tag "SceneHelper".

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Sequence.h"
#include "framework/core/Singleton.h"

namespace BaseFramework {

class SceneHelper : public Singleton<SceneHelper> {
  public:
    using Notification = std::function<void(const std::string& previous, const std::string& next)>;
    using Action = std::function<void()>;
    using WaitFunc = std::function<void(std::function<void()> proceed)>;
    using WaitSequence = std::function<engine::Sequence()>;
    using SubscriptionId = std::uint64_t;

    void LoadScene(const std::string& name);
    // The switch proper starts when `wait` calls its continuation (at once without a wait).
    void LoadScene(const std::string& name, float minTime, Action startAction, Action endAction,
                   WaitFunc wait);
    // The switch waits for the sequence `wait` makes to end (one frame without one).
    void LoadScene(const std::string& name, float minTime, Action startAction, Action endAction,
                   WaitSequence wait);

    SubscriptionId AddBeforeSceneChange(Notification n);
    SubscriptionId AddAfterSceneChange(Notification n);
    void RemoveBeforeSceneChange(SubscriptionId id);
    void RemoveAfterSceneChange(SubscriptionId id);

    bool IsLoading() const { return _isLoading; }
    const std::string& LastSceneName() const { return lastSceneName; }
    std::string CurrentSceneName() const;

  private:
    bool Begin(const std::string& name);
    void SwitchProper(const std::string& name, float minTime, Action startAction, Action endAction,
                      WaitSequence wait);
    static engine::Sequence Loader(SceneHelper* self, std::string name, float minTime);
    void Notify(std::vector<std::pair<SubscriptionId, Notification>>& list, const std::string& next);

    std::vector<std::pair<SubscriptionId, Notification>> beforeSceneChange;
    std::vector<std::pair<SubscriptionId, Notification>> afterSceneChange;
    SubscriptionId nextId = 1;
    bool _isLoading = false;
    std::string lastSceneName;
    double startTime = 0;
};

}  // namespace BaseFramework
