#pragma once
// One pooled sound player: a scene object with an engine audio source. A caller gets it from
// SoundManager::GetAudioCell, sets it up and calls Play; the player asks SoundManager whether it
// may play, plays, and returns itself to its pool when its sound is over:
//   SoundManager::GetAudioCell("BombGoAudio")->SetAudioPlayType(AudioPlayType::Single_Current).Play();
// Its timers are keyed by its Id ("12", and "12_a" for the end of a timed play); they are
// advanced by TimerManager::OnUpdate(), which the frame loop calls.
//
//   loop <= 0   the clip repeats until the player is stopped or returned
//   duration 0  the clip plays once, now; the player returns one clip length later
//   duration d  after `delay`, the clip starts every clip length, ceil(d / length) times; the
//               player returns `delay` + d after Play, cutting the last start short
//
// A player without a clip (nothing at its path) or with a clip of unknown length returns to its
// pool at once when asked to play. Main thread only.

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/resources/AudioClip.h"
#include "framework/monopool/MonoRecycleItem.h"
#include "framework/sound/AudioPlayType.h"

namespace BaseFramework {

class AudioSourceCell : public MonoRecycleItem<AudioSourceCell> {
  public:
    using MonoRecycleItem<>::OnRecycle;

    AudioSourceCell();
    // A copy made from a template gets an Id of its own and the template's settings.
    AudioSourceCell(const AudioSourceCell& other);

    // settings (each returns the player, so calls chain)
    AudioSourceCell& SetLoop(int value);
    AudioSourceCell& SetDuration(float seconds);
    AudioSourceCell& SetDelay(float seconds);
    AudioSourceCell& SetInterval(float seconds);
    AudioSourceCell& SetVol(float value);
    AudioSourceCell& SetAudioPlayType(AudioPlayType type);
    AudioSourceCell& SetClip(std::shared_ptr<engine::AudioClip> value);
    void SetClipName(std::string name) { clipName = std::move(name); }

    // playing
    void Play();
    // Holds the sound and both timers where they are.
    void Pause();
    void Resume();
    // Returns the player to its pool.
    void Stop();

    // The key of the player's timer; the end of a timed play uses this + "_a".
    std::string TimerKey() const { return std::to_string(Id); }

    // hooks
    void Awake() override;
    void OnRecycle() override;
    void remapReferences(const engine::ObjectRemap& remap) override;

    int Id = 0;
    int loop = 1;
    float duration = 0;
    float delay = 0;
    float interval = 0;
    float vol = 1;
    AudioPlayType audioPlayType = AudioPlayType::Normal;
    std::string clipName;
    std::shared_ptr<engine::AudioClip> clip;
    engine::Ref<engine::AudioSource> audioSource;

  private:
    static int NextId();
    engine::AudioSource* Source();
    void StartTimedPlay(double length);
};

}  // namespace BaseFramework
