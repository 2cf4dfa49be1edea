/*
 * Runs a tween through its delay, start, loops and end. advance uses up the delay, starts the
 * tween once, adds the step to elapsed_ and passes the time to showAt, which works out loop and
 * fraction, eases the fraction and calls the subclass's apply. gotoTime and complete join the same
 * path at a time of their own and skip the delay. Completed and killed are separate states: a
 * completed tween stays active until it is killed.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {
constexpr float kTimeSlack = 1e-5f;
}

Tween::Tween(float duration) : duration_(duration < 0 ? 0 : duration) {}

Ease Tween::defaultEaseFor() const {
    return TweenSystem::defaultEase();
}

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    easeSet_ = true;
    useCurve_ = false;
    return *this;
}
// An empty curve leaves ease_ in charge. It still counts as a set ease, so start does not fetch
// the system default.
Tween& Tween::setEase(AnimationCurve curve) {
    curve_ = std::move(curve);
    useCurve_ = !curve_.empty();
    easeSet_ = true;
    return *this;
}
Tween& Tween::setDelay(float seconds) {
    delay_ = seconds < 0 ? 0 : seconds;
    return *this;
}
// Any negative count is stored as -1 for endless, and 0 becomes a single loop.
Tween& Tween::setLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::setTarget(const Object* target) {
    targetKey_ = target;
    targetToken_ = target ? target->lifeToken() : nullptr;
    return *this;
}
// Drops the life token, so a tween with a plain key is found by that key but not ended by its
// target's destruction.
Tween& Tween::setTargetKey(const void* key) {
    targetKey_ = key;
    targetToken_.reset();
    return *this;
}
Tween& Tween::setIgnoreTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return *this;
}
Tween& Tween::setAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tween& Tween::onStart(Callback c) {
    onStart_ = std::move(c);
    return *this;
}
Tween& Tween::onUpdate(Callback c) {
    onUpdate_ = std::move(c);
    return *this;
}
Tween& Tween::onComplete(Callback c) {
    onComplete_ = std::move(c);
    return *this;
}
Tween& Tween::onKill(Callback c) {
    onKill_ = std::move(c);
    return *this;
}

float Tween::fullDuration() const {
    return loops_ < 0 ? -1.0f : duration_ * static_cast<float>(loops_);
}

// started_ is set before anything else so that onStart can reach back into the tween without
// starting it twice. The start values are read before onStart runs.
void Tween::start() {
    if (started_) return;
    started_ = true;
    if (!easeSet_) ease_ = defaultEaseFor();
    captureStart();
    if (onStart_) onStart_();
}

void Tween::showAt(float time) {
    int loop = 0;
    float local = time;
    if (duration_ > 0) {
        loop = static_cast<int>(std::floor(time / duration_));
        // The exact end belongs to the last loop, not to one after it. With 3 loops of 2 s, time 6
        // gives loop 3, which becomes loop 2 with local 2 and fraction 1.
        if (loops_ > 0 && loop >= loops_) loop = loops_ - 1;
        local = time - static_cast<float>(loop) * duration_;
    }
    float fraction = duration_ > 0 ? std::min(local / duration_, 1.0f) : 1.0f;
    if (loopType_ == LoopType::Yoyo && (loop % 2) == 1) fraction = 1.0f - fraction;
    float eased = useCurve_ ? curve_.evaluate(fraction) : evaluateEase(ease_, fraction);
    apply(eased, loop);
}

void Tween::finish(bool fireCallbacks) {
    completed_ = true;
    if (fireCallbacks && onComplete_) onComplete_();
}

bool Tween::advance(float dt) {
    if (killed_) return true;
    if (completed_) return autoKill_;
    if (paused_) return false;
    // Checked before any getter, setter or callback runs. Setting killed_ directly, rather than
    // calling kill, is what leaves onKill out.
    if (targetDestroyed()) {
        killed_ = true;
        return true;
    }
    // The step that ends the delay also moves the tween by what is left over: 0.48 s waited of 0.5
    // s and a step of 0.03 s leave 0.01 s.
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_ - kTimeSlack) return false;
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    start();
    elapsed_ += dt;
    float total = fullDuration();
    // Frame times summed in floats fall a hair short of round totals (60 x 1/30 s < 2 s).
    if (total >= 0 && elapsed_ >= total - kTimeSlack) {
        elapsed_ = total;
        showAt(total);
        if (onUpdate_) onUpdate_();
        finish(true);
        return autoKill_;
    }
    if (duration_ <= 0) {
        // An endless tween without length shows its end and waits.
        showAt(0);
    } else {
        showAt(elapsed_);
    }
    if (onUpdate_) onUpdate_();
    return false;
}

// Works on paused tweens too. Starting here runs onStart even when fireCallbacks is false.
void Tween::gotoTime(float time, bool fireCallbacks) {
    if (killed_) return;
    float total = fullDuration();
    if (time < 0) time = 0;
    if (total >= 0 && time > total) time = total;
    if (!started_) {
        // A silent jump to the beginning leaves the tween unstarted, so its start values are read
        // later.
        if (time <= 0 && !fireCallbacks) return;
        start();
    }
    elapsed_ = time;
    showAt(time);
    if (fireCallbacks && onUpdate_) onUpdate_();
    // The completed_ test keeps onComplete from running again when a finished tween is placed at
    // its end once more.
    if (total >= 0 && time >= total && !completed_) finish(fireCallbacks);
}

void Tween::complete() {
    if (killed_ || completed_) return;
    start();
    float total = fullDuration();
    if (total < 0) {
        // Endless: end the loop it is in.
        float loopEnd = duration_ > 0 ? (std::floor(elapsed_ / duration_) + 1) * duration_ : 0;
        elapsed_ = loopEnd;
        // At loopEnd itself showAt would count the next loop, so a slightly earlier time is shown.
        // With 2 s loops and 5 s elapsed, loopEnd is 6 and the tween stays in loop 2.
        showAt(loopEnd - 1e-6f > 0 ? loopEnd - std::numeric_limits<float>::epsilon() * loopEnd : 0);
    } else {
        elapsed_ = total;
        showAt(total);
    }
    finish(true);
}

void Tween::kill(bool completeFirst) {
    if (killed_) return;
    if (completeFirst) complete();
    killed_ = true;
    if (onKill_) onKill_();
}

}  // namespace engine
