#pragma once
// Plays one clip at a time on its object: play, pause, resume, stop, loop and volume. Playback
// position is kept on game time, so isPlaying() means the same with the null backend as with real
// sound: a one-shot clip stops by itself after its length.

#include <memory>

#include "engine/core/Component.h"
#include "engine/resources/AudioClip.h"

namespace engine {

class AudioSource : public ComponentBase<AudioSource> {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;

    void play();
    void pause();
    void unPause();
    void stop();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const { return position_; }

    // Advances the playback position (the audio system calls this each frame).
    void advance(float dt);
    int channel() const { return channel_; }

    void OnDisable() override { stop(); }
    void OnDestroy() override { stop(); }

  private:
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0;
    int channel_ = -1;
};

}  // namespace engine
