/*
 * Runs one pooled player from its setup to its return. The setters store settings and pass some on
 * to the engine source; Play asks SoundManager for leave, records the start and then picks one of
 * three courses: endless, once, or timed. Timers keyed by the player's Id end the last two through
 * ReturnToPool, and OnRecycle undoes the settings, the bookkeeping and the timers for the next
 * use.
 */
#include "framework/sound/AudioSourceCell.h"

#include <cmath>

#include "framework/core/TimerManager.h"
#include "framework/sound/SoundManager.h"

namespace BaseFramework {

AudioSourceCell::AudioSourceCell() : Id(NextId()) {}

// audioSource is copied as it stands and so still refers to the template's source until
// remapReferences translates it.
AudioSourceCell::AudioSourceCell(const AudioSourceCell& other)
    : MonoRecycleItem<AudioSourceCell>(other),
      Id(NextId()),
      loop(other.loop),
      duration(other.duration),
      delay(other.delay),
      interval(other.interval),
      vol(other.vol),
      audioPlayType(other.audioPlayType),
      clipName(other.clipName),
      clip(other.clip),
      audioSource(other.audioSource) {}

int AudioSourceCell::NextId() {
    // Ids start at 1 and are not reused, which keeps the timer keys and SoundManager's entries of
    // different players apart. The counter has no lock.
    static int last = 0;
    return ++last;
}

// settings

AudioSourceCell& AudioSourceCell::SetLoop(int value) {
    loop = value;
    // Only the endless case uses the engine's own looping; timed repeats come from the timer in
    // StartTimedPlay.
    if (engine::AudioSource* source = Source()) source->loop = value <= 0;
    return *this;
}

AudioSourceCell& AudioSourceCell::SetDuration(float seconds) {
    duration = seconds;
    return *this;
}

AudioSourceCell& AudioSourceCell::SetDelay(float seconds) {
    delay = seconds;
    return *this;
}

AudioSourceCell& AudioSourceCell::SetInterval(float seconds) {
    interval = seconds;
    return *this;
}

AudioSourceCell& AudioSourceCell::SetVol(float value) {
    vol = value;
    if (engine::AudioSource* source = Source()) source->volume = value;
    return *this;
}

AudioSourceCell& AudioSourceCell::SetAudioPlayType(AudioPlayType type) {
    audioPlayType = type;
    return *this;
}

AudioSourceCell& AudioSourceCell::SetClip(std::shared_ptr<engine::AudioClip> value) {
    clip = std::move(value);
    if (engine::AudioSource* source = Source()) source->clip = clip;
    return *this;
}

// playing

void AudioSourceCell::Play() {
    engine::AudioSource* source = Source();
    // Nothing to play or nothing to time it by: the player goes straight back.
    if (!source || !clip || clip->length() <= 0 || !SoundManager::CanPlay(this)) {
        ReturnToPool();
        return;
    }
    // The start is recorded at the Play call, so for a timed play the interval counts from here
    // and not from the end of the delay.
    SoundManager::OnRecordPlay(this);
    // An endless play sets no timer, so delay and duration have no effect on it.
    if (loop <= 0) {
        source->play();
        return;
    }
    if (duration <= 0) {
        source->play();
        engine::Ref<AudioSourceCell> self(this);
        TimerManager::Start(
            TimerKey(),
            [self] {
                if (self) self->ReturnToPool();
            },
            static_cast<float>(clip->length()));
        return;
    }
    StartTimedPlay(clip->length());
}

void AudioSourceCell::StartTimedPlay(double length) {
    // With duration 5 and a clip of 2 seconds, ceil(2.5) gives 3 starts, at 0, 2 and 4 seconds
    // after the delay; the end timer at 5 cuts the third after one second.
    const int starts = static_cast<int>(std::ceil(static_cast<double>(duration) / length));
    const std::string key = TimerKey();
    engine::Ref<AudioSourceCell> self(this);
    TimerManager::Start(
        key,
        [self] {
            if (!self) return;
            if (engine::AudioSource* source = self->Source()) source->play();  // from the beginning
        },
        delay, static_cast<float>(length), starts);
    TimerManager::Start(
        key + "_a",
        [self, key] {
            // The key is captured by value, so the start timer can be stopped even when the player
            // is gone.
            TimerManager::Stop(key);
            if (self) self->ReturnToPool();
        },
        delay + duration);
}

void AudioSourceCell::Pause() {
    const std::string key = TimerKey();
    TimerManager::PauseOrResume(key, true);
    TimerManager::PauseOrResume(key + "_a", true);
    if (engine::AudioSource* source = Source()) source->pause();
}

void AudioSourceCell::Resume() {
    if (engine::AudioSource* source = Source()) source->unPause();
    const std::string key = TimerKey();
    TimerManager::PauseOrResume(key, false);
    TimerManager::PauseOrResume(key + "_a", false);
}

void AudioSourceCell::Stop() {
    ReturnToPool();
}

// hooks

void AudioSourceCell::Awake() {
    if (!audioSource) audioSource = getComponent<engine::AudioSource>();
}

void AudioSourceCell::OnRecycle() {
    // Must run before audioPlayType is reset: seen as Normal, a Single_Ori player would leave its
    // singleOriDic entry behind and keep blocking its clip.
    SoundManager::OnRecyle(this);
    loop = 1;
    duration = 0;
    delay = 0;
    interval = 0;
    vol = 1;
    if (engine::AudioSource* source = Source()) {
        source->loop = false;
        source->volume = 1;
        source->stop();
    }
    audioPlayType = AudioPlayType::Normal;
    // The Id survives recycling, so a timer left running would act on the player's next use, for
    // instance returning it in mid-sound.
    const std::string key = TimerKey();
    TimerManager::Stop(key);
    TimerManager::Stop(key + "_a");
    MonoRecycleItem<>::OnRecycle();
}

void AudioSourceCell::remapReferences(const engine::ObjectRemap& remap) {
    audioSource = remap.remap(audioSource);
}

// Looks the source up when the reference is empty, so setters also work before Awake. The result
// can be null, which callers test.
engine::AudioSource* AudioSourceCell::Source() {
    if (!audioSource) audioSource = getComponent<engine::AudioSource>();
    return audioSource.get();
}

}  // namespace BaseFramework
