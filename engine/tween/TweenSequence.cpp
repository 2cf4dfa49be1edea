/*
 * Plays tweens and callbacks from one timeline. Adding a tween takes it from TweenSystem, so from
 * then on only apply moves it, by turning the sequence's eased progress into a time and calling
 * gotoTime on the parts. The length grows as parts are added.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"

namespace engine {

// The length is measured now, so the tween's delay, duration and loops should be set before it is
// added. An endless tween counts only its delay.
void TweenSequence::add(float start, Tween* tween, Callback callback) {
    Part part;
    part.start = start < 0 ? 0 : start;
    if (tween) part.tween = TweenSystem::get().detach(*tween);
    part.callback = std::move(callback);
    float length = part.tween ? part.tween->delay() + std::max(0.0f, part.tween->fullDuration()) : 0;
    parts_.push_back(std::move(part));
    // The sequence lasts until its last part ends.
    float partEnd = parts_.back().start + length;
    if (partEnd > duration()) setDuration(partEnd);
}

TweenSequence& TweenSequence::append(Tween& tween) {
    add(end_, &tween, nullptr);
    // Only append and appendInterval move end_. After a 1 s append and a 2 s insert at 0.5, the
    // sequence lasts 2.5 s but the next append starts at 1.
    end_ = std::max(end_, parts_.back().start + tween.delay() + std::max(0.0f, tween.fullDuration()));
    return *this;
}

TweenSequence& TweenSequence::insert(float atTime, Tween& tween) {
    add(atTime, &tween, nullptr);
    return *this;
}

TweenSequence& TweenSequence::appendInterval(float seconds) {
    end_ += std::max(0.0f, seconds);
    if (end_ > duration()) setDuration(end_);
    return *this;
}

TweenSequence& TweenSequence::appendCallback(Callback callback) {
    add(end_, nullptr, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::insertCallback(float atTime, Callback callback) {
    add(atTime, nullptr, std::move(callback));
    return *this;
}

void TweenSequence::apply(float eased, int loop) {
    float time = eased * duration();
    if (loop != lastLoop_) {
        // A new loop fires its callbacks again.
        for (Part& p : parts_) p.fired = false;
        lastLoop_ = loop;
    }
    for (Part& p : parts_) {
        if (!p.tween) {
            // A callback at 0 waits until the timeline has moved past 0, except in a sequence
            // without length, whose time stays 0.
            if (!p.fired && time >= p.start && (p.start > 0 || time > 0 || duration() == 0)) {
                p.fired = true;
                if (p.callback) p.callback();
            }
            continue;
        }
        float local = time - p.start - p.tween->delay();
        // An unreached tween is left alone so that it reads its start values when its turn comes.
        // One already started goes on to gotoTime, which clamps negative times to 0 and shows its
        // beginning.
        if (local < 0 && !p.tween->started_) continue;
        p.tween->gotoTime(local, true);
    }
    lastTime_ = time;
}

}  // namespace engine
