#pragma once
// The background music: one looping clip on a persistent object, quieter than the effects.
//   MusicPlayer::instance()->Play("Music");   // "Audio/Music"
//   MusicPlayer::instance()->SetMuted(true);  // the settings' music switch
// Playing the clip that already plays changes nothing, so callers may ask on every arrival.
// A missing clip leaves the player silent. Main thread only.

#include <string>

#include "engine/audio/AudioSource.h"
#include "framework/core/MonoSingleton.h"

namespace BaseFramework {

class MusicPlayer : public MonoSingleton<MusicPlayer> {
  public:
    static constexpr float kDefaultVolume = 0.35f;

    void Play(const std::string& clipName);
    void Stop();
    void SetMuted(bool muted);
    void SetVolume(float volume);

    bool IsMuted() const { return muted_; }
    // The clip's name while it is meant to play (also while muted), else empty.
    const std::string& CurrentClip() const { return clipName_; }
    bool IsAudible() const;

  protected:
    void OnInit() override;

  private:
    engine::AudioSource* Source();
    std::string clipName_;
    bool muted_ = false;
    float volume_ = kDefaultVolume;
};

}  // namespace BaseFramework
