/*
 * Drives one looping audio source on the singleton's object. clipName_ holds what is meant to play
 * and muted_ whether it may sound; Play, Stop and SetMuted bring the source into line with both.
 */
#include "framework/sound/MusicPlayer.h"

#include "engine/core/SceneObject.h"
#include "framework/sound/SoundManager.h"

namespace BaseFramework {

void MusicPlayer::OnInit() {
    Source();
}

// Loop and volume are set only on a source added here; one already on the object keeps its own
// values.
engine::AudioSource* MusicPlayer::Source() {
    engine::SceneObject* object = gameObject();
    if (auto* source = object->getComponent<engine::AudioSource>()) return source;
    auto* source = object->addComponent<engine::AudioSource>();
    source->loop = true;
    source->volume = volume_;
    return source;
}

void MusicPlayer::Play(const std::string& clipName) {
    engine::AudioSource* source = Source();
    // The clip test matters after a failed load: the name matches but the clip is null, so the
    // load is tried again.
    if (clipName == clipName_ && source->clip) {
        if (!muted_ && !source->isPlaying()) source->play();
        return;
    }
    clipName_ = clipName;
    source->stop();
    source->clip = SoundManager::LoadClip(SoundManager::kClipFolder + clipName);
    // When muted, name and clip are already in place, so SetMuted(false) can start the music.
    if (!source->clip || muted_) return;
    source->play();
}

void MusicPlayer::Stop() {
    // With the name empty, a later SetMuted(false) does not restart the stopped clip.
    clipName_.clear();
    Source()->stop();
}

void MusicPlayer::SetMuted(bool muted) {
    muted_ = muted;
    engine::AudioSource* source = Source();
    if (muted) {
        source->stop();
    } else if (!clipName_.empty() && source->clip && !source->isPlaying()) {
        source->play();
    }
}

void MusicPlayer::SetVolume(float volume) {
    volume_ = volume;
    Source()->volume = volume;
}

bool MusicPlayer::IsAudible() const {
    const auto* source = gameObject()->getComponent<engine::AudioSource>();
    return source && source->isPlaying() && !muted_;
}

}  // namespace BaseFramework
