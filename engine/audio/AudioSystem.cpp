/*
 * Owns the output backend and the list of sources in progress. A source starts a channel on the
 * backend with a volume worked out here and is then listed by track(). Each update first moves the
 * clocks of the listed sources and then drops the finished ones, so the list holds those that
 * volume and mute changes must reach. The silent backend stands in before open() has run and
 * whenever the mixer cannot be opened.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/AudioClip.h"

namespace engine {
namespace {

class SilentBackend : public AudioBackend {
  public:
    int play(const std::shared_ptr<AudioClip>&, bool, float) override { return -1; }
    void pause(int) override {}
    void resume(int) override {}
    void stop(int) override {}
    void setVolume(int, float) override {}
    bool real() const override { return false; }
};

class MixerBackend : public AudioBackend {
  public:
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::unique_ptr<MixerBackend> open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(32);
        return std::unique_ptr<MixerBackend>(new MixerBackend());
    }

    int play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = decoded(clip);
        if (!chunk) return -1;
        // Channel -1 asks for the first free one of the 32; with all busy the result is -1 and no
        // volume is set. A loop count of -1 repeats without end, 0 plays once.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel >= 0) setVolume(channel, volume);
        return channel;
    }
    void pause(int channel) override { Mix_Pause(channel); }
    void resume(int channel) override { Mix_Resume(channel); }
    void stop(int channel) override { Mix_HaltChannel(channel); }
    void setVolume(int channel, float volume) override {
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    bool real() const override { return true; }

  private:
    MixerBackend() = default;

    // Clips are decoded once, on first play, and kept while the clip lives.
    Mix_Chunk* decoded(const std::shared_ptr<AudioClip>& clip) {
        // The cache holds weak references, so it does not keep a clip alive; chunks whose clip is
        // gone are freed here, at the next play.
        std::erase_if(chunks_, [](auto& e) { return e.clip.expired(); });
        for (auto& e : chunks_)
            if (e.clip.lock() == clip) return e.chunk.get();
        SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes().data(), static_cast<int>(clip->bytes().size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            log::warning("Audio: cannot decode '" + clip->name() + "': " + Mix_GetError());
            return nullptr;
        }
        chunks_.push_back({clip, std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>(chunk, Mix_FreeChunk)});
        return chunk;
    }

    struct Decoded {
        std::weak_ptr<AudioClip> clip;
        std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk;
    };
    std::vector<Decoded> chunks_;
};

}  // namespace

AudioSystem& AudioSystem::get() {
    return *Engine::instance().ensureSystem<AudioSystem>();
}

void AudioSystem::open(bool headless) {
    // Destroys the old backend first, so that its destructor halts and closes the mixer before a
    // new one is opened, not after.
    backend_.reset();
    if (!headless) {
        std::string error;
        backend_ = MixerBackend::open(error);
        if (!backend_) log::warning("Audio: no sound device (" + error + "); playing silently");
    }
    if (!backend_) backend_ = std::make_unique<SilentBackend>();
}

bool AudioSystem::hasRealOutput() const {
    return backend_ && backend_->real();
}

AudioBackend& AudioSystem::backend() {
    if (!backend_) backend_ = std::make_unique<SilentBackend>();
    return *backend_;
}

float AudioSystem::effectiveVolume(float sourceVolume, bool sourceMute) const {
    if (muted_ || sourceMute) return 0.0f;
    // Clamps before scaling, so a source volume of 2.0 under a master of 0.5 gives 0.5, not 1.0.
    return std::clamp(sourceVolume, 0.0f, 1.0f) * master_;
}

void AudioSystem::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (auto& ref : playing_)
        if (AudioSource* s = ref.get(); s && s->channel() >= 0)
            backend().setVolume(s->channel(), effectiveVolume(s->volume, s->mute));
}

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    // The unchanged master value goes back in just to push new volumes to the playing channels;
    // effectiveVolume() reads muted_, so the flag has to be set first.
    setMasterVolume(master_);
}

void AudioSystem::track(AudioSource* source) {
    // A source listed twice would be advanced twice per update and end in half its time.
    for (auto& ref : playing_)
        if (ref.get() == source) return;
    playing_.emplace_back(source);
}

void AudioSystem::onUpdate(float dt) {
    for (auto& ref : playing_)
        if (AudioSource* s = ref.get()) s->advance(dt);
    std::erase_if(playing_, [](const Ref<AudioSource>& r) {
        // A paused source reports isPlaying() as false; without the second test it would fall off
        // the list and its clock would stand still after unPause().
        return !r.alive() || (!r->isPlaying() && !r->isPaused());
    });
}

void AudioSystem::onShutdown() {
    playing_.clear();
    backend_.reset();
}

}  // namespace engine
