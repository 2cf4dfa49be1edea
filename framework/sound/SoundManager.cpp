/*
 * Hands out pooled players and decides whether they may start. GetAudioCell gives a player its
 * clip, parent and mute state; the player's Play then calls CanPlay and, if allowed, OnRecordPlay,
 * and its recycling calls OnRecyle. The static maps link these calls, keyed by player Id or by
 * clip path, and Init must come first because it makes the pool.
 */
#include "framework/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/resource/ResourceManager.h"
#include "framework/sound/AudioSourceCell.h"
#include "framework/sound/SoundComponents.h"

namespace BaseFramework {

engine::Ref<engine::Transform> SoundManager::audioCellRoot;
std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> SoundManager::soundDic;
std::unordered_map<int, engine::Ref<AudioSourceCell>> SoundManager::cellDic;
// Clip path to the Id of the Single_Ori player that last started it.
std::unordered_map<std::string, int> SoundManager::singleOriDic;
std::unordered_map<std::string, double> SoundManager::playRecord;

void SoundManager::Init() {
    RegisterSoundComponents();  // the player template names them
    soundDic.clear();
    cellDic.clear();
    singleOriDic.clear();
    playRecord.clear();
    CellRoot();
    PoolHelper::InitPool<AudioSourceCell>(kPoolName, kPoolFolder);
    PoolHelper::Prepare<AudioSourceCell>(kPoolName, 2);
}

AudioSourceCell* SoundManager::GetAudioCell(NullableKey audioName) {
    const std::string path = ClipPath(audioName);
    AudioSourceCell* cell = PoolHelper::Pop<AudioSourceCell>(kPoolName);
    if (!cell) return nullptr;
    cell->transform()->setParent(CellRoot(), false);
    // The clip may be null when nothing is found; the player is still handed out and returns to
    // the pool on Play.
    cell->SetClip(LoadClip(path));
    // The full path, such as "Audio/blast", is stored, and it is the key used in playRecord and
    // singleOriDic.
    cell->SetClipName(path);
    // SetMuted reaches only the players under the root at that moment, so one coming from the pool
    // has to take the current switch here.
    if (auto* source = cell->gameObject()->getComponent<engine::AudioSource>()) source->mute = muted_;
    cell->gameObject()->setActive(true);
    return cell;
}

void SoundManager::SetMuted(bool muted) {
    muted_ = muted;
    engine::Transform* root = audioCellRoot.get();
    if (!root) return;
    for (size_t i = 0; i < root->childCount(); ++i)
        if (auto* source = root->child(i)->gameObject()->getComponent<engine::AudioSource>())
            source->mute = muted;
}

bool SoundManager::CanPlay(const AudioSourceCell* cell) {
    auto last = playRecord.find(cell->clipName);
    // Skipping the Single_Ori test here loses nothing, since OnRecordPlay writes playRecord
    // whenever it writes singleOriDic.
    if (last == playRecord.end()) return true;
    // With interval 0.5 and a last start at 10.0, a call at 10.5 is refused and one at 10.75
    // passes.
    if (!(engine::Time::time() - last->second > cell->interval)) return false;
    if (cell->audioPlayType == AudioPlayType::Single_Ori && singleOriDic.count(cell->clipName)) return false;
    return true;
}

void SoundManager::OnRecordPlay(AudioSourceCell* cell) {
    if (cell->audioPlayType == AudioPlayType::Single_Ori) {
        cellDic[cell->Id] = cell;
        singleOriDic[cell->clipName] = cell->Id;
    } else {
        cellDic.try_emplace(cell->Id, cell);
    }
    playRecord[cell->clipName] = engine::Time::time();
}

// Reads the player's type and clip name, so the caller must not have reset them yet. playRecord
// stays, so the interval still holds after the player has gone back.
void SoundManager::OnRecyle(const AudioSourceCell* cell) {
    cellDic.erase(cell->Id);
    if (cell->audioPlayType != AudioPlayType::Single_Ori) return;
    // A refused Single_Ori player never registered: it must not remove the original's entry.
    auto entry = singleOriDic.find(cell->clipName);
    if (entry != singleOriDic.end() && entry->second == cell->Id) singleOriDic.erase(entry);
}

std::string SoundManager::ClipPath(NullableKey audioName) {
    return std::string(kClipFolder) + std::string(audioName.empty() ? kDefaultSound : audioName.view());
}

std::shared_ptr<engine::AudioClip> SoundManager::LoadClip(const std::string& path) {
    auto cached = soundDic.find(path);
    if (cached != soundDic.end() && cached->second) return cached->second;
    auto clip = ResourceManager::LoadAsset<engine::AudioClip>(path);
    if (clip) soundDic[path] = clip;
    return clip;
}

// The root belongs to the running scene; after a scene change it is made again.
engine::Transform* SoundManager::CellRoot() {
    if (!audioCellRoot) audioCellRoot = engine::SceneObject::create("AudioCellRoot")->transform();
    return audioCellRoot.get();
}

}  // namespace BaseFramework
