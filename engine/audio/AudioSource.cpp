/*
 * Keeps a source's play state on its own clock and mirrors it to a backend channel. play()
 * registers the source with the audio system, whose updates then call advance(). A channel_ of -1
 * means no backend channel is attached; the clock runs all the same.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioSource::play() {
    auto& sys = AudioSystem::get();
    if (channel_ >= 0) sys.backend().stop(channel_);
    channel_ = -1;
    position_ = 0;
    paused_ = false;
    playing_ = clip != nullptr;
    if (!playing_) return;
    channel_ = sys.backend().play(clip, loop, sys.effectiveVolume(volume, mute));
    sys.track(this);
}

void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (channel_ >= 0) AudioSystem::get().backend().pause(channel_);
}

void AudioSource::unPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (channel_ >= 0) AudioSystem::get().backend().resume(channel_);
}

void AudioSource::stop() {
    if (channel_ >= 0) {
        // stop() also runs from OnDisable and OnDestroy, so it copes with an absent audio system
        // and resets its own state regardless.
        if (auto* sys = Engine::instance().getSystem<AudioSystem>()) sys->backend().stop(channel_);
    }
    channel_ = -1;
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void AudioSource::advance(float dt) {
    if (!playing_ || paused_ || !clip) return;
    position_ += dt;
    const auto length = static_cast<float>(clip->length());
    if (length <= 0) return;  // unknown length: plays until stopped
    // Wraps by subtraction to keep the overshoot: 5.5 s into a 2 s clip becomes 1.5 s.
    if (loop) {
        while (position_ >= length) position_ -= length;
        return;
    }
    if (position_ >= length) {
        playing_ = false;
        position_ = 0;
        channel_ = -1;  // the mixer frees a finished channel by itself
    }
}

}  // namespace engine
