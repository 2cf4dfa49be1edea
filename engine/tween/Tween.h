#pragma once
// Tweens: values that move from where they are to an end value over a duration, with easing,
// delays, loops (restart, yoyo, incremental; -1 is endless), callbacks and sequences.
// They advance on game time after every LateUpdate (see System.h), driven by TweenSystem.
//
// Factories return the tween by reference so that settings chain:
//   engine::tween::localMove(t, {0, 2, 0}, 0.5f).setEase(Ease::OutSine).onComplete(done);
// The system owns every tween; keep a TweenHandle, not the reference, to reach one later.
// A tween whose target object is destroyed is dropped without its callbacks.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;

    // settings
    Tween& setEase(Ease ease);
    Tween& setEase(AnimationCurve curve);
    Tween& setDelay(float seconds);
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& setTarget(const Object* target);
    Tween& setTargetKey(const void* key);
    Tween& setIgnoreTimeScale(bool ignore);
    Tween& setAutoKill(bool autoKill);
    Tween& onStart(Callback callback);
    Tween& onUpdate(Callback callback);
    Tween& onComplete(Callback callback);
    Tween& onKill(Callback callback);

    // control
    // Ends the tween; with complete, jumps to its end first (running onComplete).
    void kill(bool complete = false);
    // Jumps to the end (the end of the last loop; endless tweens end their current loop).
    void complete();
    void pause() { paused_ = true; }
    void play() { paused_ = false; }

    // state
    bool isActive() const { return !killed_; }
    bool isPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool isComplete() const { return completed_; }
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds < 0 ? 0 : seconds; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    // Duration of all loops; negative for endless.
    float fullDuration() const;
    float elapsed() const { return elapsed_; }
    const void* targetKey() const { return targetKey_; }
    bool targetDestroyed() const { return targetToken_ && !targetToken_->object; }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }

    // Advances by dt seconds (delay first); true once the tween is over and may be dropped.
    bool advance(float dt);
    // Places the tween at `time` seconds into its loops (delay not counted), starting it if needed.
    void gotoTime(float time, bool fireCallbacks = true);

  protected:
    explicit Tween(float duration);
    // Reads the values to start from; called once, when the delay is over.
    virtual void captureStart() {}
    // Shows the tween at eased progress `eased` of loop number `loop`.
    virtual void apply(float eased, int loop) = 0;
    virtual Ease defaultEaseFor() const;

  private:
    friend class TweenSequence;
    void start();
    void finish(bool fireCallbacks);
    void showAt(float time);

    float duration_;
    float delay_ = 0;
    float delayElapsed_ = 0;
    float elapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool useCurve_ = false;
    bool easeSet_ = false;
    Ease ease_ = Ease::OutQuad;
    AnimationCurve curve_;
    const void* targetKey_ = nullptr;
    std::shared_ptr<LifeToken> targetToken_;
    bool ignoreTimeScale_ = false;
    bool autoKill_ = true;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    Callback onStart_, onUpdate_, onComplete_, onKill_;
};

// A tween seen from outside the system: empty once the tween is over.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(const Tween& t) : tween_(std::const_pointer_cast<Tween>(t.shared_from_this())) {}
    Tween* get() const {
        auto t = tween_.lock();
        return t && t->isActive() ? t.get() : nullptr;
    }
    bool active() const { return get() != nullptr; }
    void kill(bool complete = false) const {
        if (Tween* t = get()) t->kill(complete);
    }

  private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
