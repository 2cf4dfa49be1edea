#pragma once
// Delayed and repeating actions run from the frame loop. A timer waits its delay, then runs its
// action once, a given number of times or endlessly (loopNum == Endless) every loopInterval
// seconds, with an optional action before the first run and another after the last.
//
// Keyed timers hold one timer per key (starting a key again replaces its timer); anonymous timers
// are kept in start order. OnUpdate() advances every timer by Global::deltaTime, keyed ones first
// in ascending key order. Each pass works on the timers that existed when it began, so actions
// may start, stop and replace timers freely: what they start is first advanced in the next pass.
// Finished and stopped timers stay registered until the next pass, which recycles them onto a
// last-in, first-out cache; timers are reused, never freed.
//
//   TimerManager::Start("ShowPortal", [this] { ShowPortal(); }, 1.5f);
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "framework/core/NullableKey.h"

namespace BaseFramework {

class TimerManager {
  public:
    using Action = std::function<void()>;

    // A loopNum meaning "run until stopped".
    static constexpr int Endless = std::numeric_limits<int>::max();
    // Seconds by which a time counted down from frame steps may miss zero and still be due.
    static constexpr double kDueSlack = 1e-5;

    class Timer {
      public:
        std::string key;  // empty for an anonymous timer
        // Times count in double precision and a run is due within kDueSlack of its time, so a
        // 3.5 s timer at steps of 1/30 s runs in the 105th frame, not one frame late.
        double delay = 0;         // what is left of the initial delay
        double loopInterval = 0;  // seconds between two runs
        int loopNum = 0;          // runs still to do; Endless never counts down
        double leftTime = 0;      // seconds to the next run, once counting has begun
        bool isRunning = false;   // the delay is over and leftTime counts
        bool isPause = false;     // frozen
        bool isStoped = false;    // finished or stopped; recycled at the next pass
        Action onStart;           // once, just before the first run
        Action action;
        Action onComplete;  // once, after the last counted run

        Timer* Init(std::string_view key, Action action, float delay, float loopInterval, int loopNum,
                    Action onComplete, Action onStart);

      private:
        friend class TimerManager;
        // Changes whenever the timer is recycled, so a pass can tell that an object it copied
        // has since been reused for another timer.
        std::uint64_t generation_ = 0;
    };

    TimerManager() = delete;

    static void Start(Action action, float delay = 0, float loopInterval = 0, int loopNum = 1,
                      Action onComplete = nullptr, Action onStart = nullptr);
    // Throws std::invalid_argument for a null or empty key. A timer already under the key is
    // dropped at once: its remaining runs and its completion never happen.
    static void Start(NullableKey key, Action action, float delay = 0, float loopInterval = 0,
                      int loopNum = 1, Action onComplete = nullptr, Action onStart = nullptr);
    // As the keyed Start, but a live timer already under the key gets its completion run first.
    static void StartMulit(NullableKey key, Action action, float delay = 0, float loopInterval = 0,
                           int loopNum = 1, Action onComplete = nullptr, Action onStart = nullptr);

    static void PauseOrResume(NullableKey key, bool isPause);
    // Marks the key's timer stopped; its completion does not run.
    static void Stop(NullableKey key);
    static void StopAll();

    // One update pass; the frame loop calls it once per frame.
    static void OnUpdate();

    // Diagnostics: the timer registered under a key (stopped ones too, until the next pass),
    // and the sizes of the anonymous list and of the cache.
    static const Timer* Find(NullableKey key);
    static int AnonymousCount();
    static int CachedCount();

  private:
    static void StartKeyed(NullableKey key, bool completeReplaced, Action action, float delay,
                           float loopInterval, int loopNum, Action onComplete, Action onStart);
    static Timer* Take();
    static void PushTimerToCache(Timer& timer);
    static void Advance(Timer& timer, double dt);
    static void RunOnce(Action& slot, Timer& timer);
    static void AdvancePass(double dt);
};

}  // namespace BaseFramework
