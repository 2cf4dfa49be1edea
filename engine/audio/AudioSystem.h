#pragma once
// The audio device: SDL2_mixer when sound is available, a silent backend otherwise (headless
// runs, tests, machines without a device). Master volume and mute apply to every source.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;
class AudioClip;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // A channel number, or -1 when nothing could be played.
    virtual int play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual bool real() const = 0;
};

class AudioSystem : public System {
  public:
    static AudioSystem& get();
    // Opens the mixer unless headless (or it fails: then the silent backend, with a warning).
    void open(bool headless);
    bool hasRealOutput() const;

    float masterVolume() const { return master_; }
    void setMasterVolume(float volume);
    bool muted() const { return muted_; }
    void setMuted(bool muted);
    float effectiveVolume(float sourceVolume, bool sourceMute) const;

    AudioBackend& backend();
    void track(AudioSource* source);
    void onUpdate(float dt) override;
    void onShutdown() override;

  private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> playing_;
    float master_ = 1.0f;
    bool muted_ = false;
};

}  // namespace engine
