#include "framework/core/TimerManager.h"

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>
#include <vector>

#include "framework/core/Global.h"

namespace BaseFramework {
namespace {

using Timer = TimerManager::Timer;
using KeyedTimers = std::map<std::string, Timer*, std::less<>>;

// One timer as a pass found it when it began.
struct PassEntry {
    Timer* timer;
    std::uint64_t generation;
    bool keyed;
};

struct TimerState {
    std::deque<Timer> storage;  // owns every timer ever made; addresses never move
    KeyedTimers keyed;
    // Map nodes of removed keys, reused so that a keyed Start allocates nothing once warm.
    std::vector<KeyedTimers::node_type> spareNodes;
    std::vector<Timer*> anonymous;
    std::vector<Timer*> cache;
    std::vector<PassEntry> passBuffer;
    bool passRunning = false;
};

TimerState& state() {
    static TimerState s;
    return s;
}

void registerKeyed(TimerState& s, std::string_view key, Timer* timer) {
    if (s.spareNodes.empty()) {
        s.keyed.emplace(std::string(key), timer);
        return;
    }
    KeyedTimers::node_type node = std::move(s.spareNodes.back());
    s.spareNodes.pop_back();
    node.key().assign(key);
    node.mapped() = timer;
    s.keyed.insert(std::move(node));
}

void unregister(TimerState& s, Timer* timer, bool keyed) {
    if (!keyed) {
        auto it = std::find(s.anonymous.begin(), s.anonymous.end(), timer);
        if (it != s.anonymous.end()) s.anonymous.erase(it);
        return;
    }
    auto it = s.keyed.find(timer->key);
    if (it != s.keyed.end() && it->second == timer) s.spareNodes.push_back(s.keyed.extract(it));
}

// Runs a one-shot callback after taking it out of its slot, so that whatever the callback does to
// the timer (even recycling it) cannot destroy the closure while it runs.
void runAndClear(TimerManager::Action& slot) {
    TimerManager::Action callback = std::move(slot);
    slot = nullptr;
    callback();
}

// Marks the pass as running for its lifetime; an exception from an action still clears it.
struct PassScope {
    TimerState& s;
    bool owns;
    ~PassScope() {
        if (owns) s.passRunning = false;
    }
};

}  // namespace

Timer* Timer::Init(std::string_view newKey, Action newAction, float newDelay, float newLoopInterval,
                   int newLoopNum, Action newOnComplete, Action newOnStart) {
    key.assign(newKey);
    action = std::move(newAction);
    delay = newDelay;
    loopInterval = newLoopInterval;
    loopNum = newLoopNum;
    onComplete = std::move(newOnComplete);
    onStart = std::move(newOnStart);
    leftTime = 0;
    isRunning = false;
    isPause = false;
    isStoped = false;
    return this;
}

// ---- starting

void TimerManager::Start(Action action, float delay, float loopInterval, int loopNum, Action onComplete,
                         Action onStart) {
    Timer* timer = Take();
    timer->Init({}, std::move(action), delay, loopInterval, loopNum, std::move(onComplete),
                std::move(onStart));
    state().anonymous.push_back(timer);
}

void TimerManager::Start(NullableKey key, Action action, float delay, float loopInterval, int loopNum,
                         Action onComplete, Action onStart) {
    StartKeyed(key, false, std::move(action), delay, loopInterval, loopNum, std::move(onComplete),
               std::move(onStart));
}

void TimerManager::StartMulit(NullableKey key, Action action, float delay, float loopInterval, int loopNum,
                              Action onComplete, Action onStart) {
    StartKeyed(key, true, std::move(action), delay, loopInterval, loopNum, std::move(onComplete),
               std::move(onStart));
}

void TimerManager::StartKeyed(NullableKey key, bool completeReplaced, Action action, float delay,
                              float loopInterval, int loopNum, Action onComplete, Action onStart) {
    if (key.empty()) throw std::invalid_argument("Value cannot be null or empty. (Parameter 'key')");
    TimerState& s = state();
    if (completeReplaced) {
        // A timer that already finished or was stopped has had (or lost) its completion; only a
        // live one completes here, so no completion ever runs twice.
        auto it = s.keyed.find(key.view());
        if (it != s.keyed.end() && !it->second->isStoped && it->second->onComplete)
            runAndClear(it->second->onComplete);
    }
    // Looked up again: the completion above may have changed the table.
    auto it = s.keyed.find(key.view());
    if (it != s.keyed.end()) {
        Timer* replaced = it->second;
        s.spareNodes.push_back(s.keyed.extract(it));
        PushTimerToCache(*replaced);
    }
    Timer* timer = Take();
    timer->Init(key.view(), std::move(action), delay, loopInterval, loopNum, std::move(onComplete),
                std::move(onStart));
    registerKeyed(s, timer->key, timer);
}

Timer* TimerManager::Take() {
    TimerState& s = state();
    if (s.cache.empty()) return &s.storage.emplace_back();
    Timer* timer = s.cache.back();
    s.cache.pop_back();
    return timer;
}

void TimerManager::PushTimerToCache(Timer& timer) {
    timer.action = nullptr;
    timer.onComplete = nullptr;
    timer.onStart = nullptr;
    timer.isStoped = true;
    ++timer.generation_;
    state().cache.push_back(&timer);
}

// ---- control

void TimerManager::PauseOrResume(NullableKey key, bool isPause) {
    TimerState& s = state();
    auto it = s.keyed.find(key.view());
    if (it != s.keyed.end()) it->second->isPause = isPause;
}

void TimerManager::Stop(NullableKey key) {
    if (key.empty()) return;
    TimerState& s = state();
    auto it = s.keyed.find(key.view());
    if (it != s.keyed.end()) it->second->isStoped = true;
}

void TimerManager::StopAll() {
    TimerState& s = state();
    for (auto& entry : s.keyed) entry.second->isStoped = true;
    for (Timer* timer : s.anonymous) timer->isStoped = true;
}

// ---- update pass

void TimerManager::OnUpdate() {
    TimerState& s = state();
    // A pass started from inside an action (nothing does this) gets a buffer of its own.
    std::vector<PassEntry> nested;
    const bool outermost = !s.passRunning;
    std::vector<PassEntry>& entries = outermost ? s.passBuffer : nested;
    entries.clear();
    for (auto& [key, timer] : s.keyed) entries.push_back({timer, timer->generation_, true});
    for (Timer* timer : s.anonymous) entries.push_back({timer, timer->generation_, false});

    s.passRunning = true;
    PassScope scope{s, outermost};
    const double dt = Global::deltaTime;
    for (const PassEntry& entry : entries) {
        Timer& timer = *entry.timer;
        // Recycled since the pass began: whoever recycled it also unregistered it, and if it has
        // been reused, the new timer waits for the next pass.
        if (timer.generation_ != entry.generation) continue;
        if (timer.isStoped) {
            unregister(s, &timer, entry.keyed);
            PushTimerToCache(timer);
            continue;
        }
        Advance(timer, dt);
    }
}

void TimerManager::Advance(Timer& timer, double dt) {
    if (timer.isPause) return;
    if (timer.delay > kDueSlack) {
        timer.delay -= dt;
        if (timer.delay > kDueSlack) return;
    }
    if (!timer.isRunning) {
        // The delay is 0 or below now: this carries the part of the frame beyond it.
        timer.leftTime = timer.delay + dt;
        timer.isRunning = true;
    }
    timer.leftTime -= dt;
    if (timer.leftTime > kDueSlack) return;

    const std::uint64_t generation = timer.generation_;
    auto recycledMeanwhile = [&] { return timer.generation_ != generation; };
    if (timer.onStart) {
        runAndClear(timer.onStart);
        if (recycledMeanwhile() || timer.isStoped) return;
    }
    if (timer.action) {
        RunOnce(timer.action, timer);
        // An action that stops its own key still finishes this run: on the last run the timer
        // completes. Only one that replaced or recycled the timer ends it here.
        if (recycledMeanwhile()) return;
    }

    if (timer.loopNum == Endless) {
        timer.leftTime = timer.loopInterval;  // endless timers drop the time beyond the run
        return;
    }
    if (timer.loopNum > std::numeric_limits<int>::min()) --timer.loopNum;
    if (timer.loopNum > 0) {
        timer.leftTime += timer.loopInterval;  // counted runs keep it, so they do not drift
        return;
    }
    timer.isStoped = true;
    if (timer.onComplete) runAndClear(timer.onComplete);
}

// Runs the timer's action from a local copy of the slot and puts it back afterwards, unless the
// timer was recycled (or given a new action) while it ran.
void TimerManager::RunOnce(Action& slot, Timer& timer) {
    struct PutBack {
        Action& slot;
        Timer& timer;
        std::uint64_t generation;
        Action callback;
        ~PutBack() {
            if (timer.generation_ == generation && !slot) slot = std::move(callback);
        }
    } putBack{slot, timer, timer.generation_, std::move(slot)};
    slot = nullptr;
    putBack.callback();
}

// ---- diagnostics

const Timer* TimerManager::Find(NullableKey key) {
    TimerState& s = state();
    auto it = s.keyed.find(key.view());
    return it == s.keyed.end() ? nullptr : it->second;
}

int TimerManager::AnonymousCount() {
    return static_cast<int>(state().anonymous.size());
}

int TimerManager::CachedCount() {
    return static_cast<int>(state().cache.size());
}

}  // namespace BaseFramework
