#pragma once
// The front of the sound players. Init() once at start-up (the game manager does it); then
//   SoundManager::GetAudioCell("blast")->Play();
// hands out a pooled AudioSourceCell with the clip "Audio/" + name (a missing name means
// "beat") and keeps the bookkeeping of the play rules:
//   - a clip may start again only when more than the player's interval has passed since its last
//     start (strictly: with interval 0, not twice in one frame);
//   - a Single_Ori player may not start while another Single_Ori player of its clip is registered.
// Clips are loaded once per path and kept; a missing clip is looked up again next time.
// Static state, main thread only.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/resources/AudioClip.h"
#include "framework/core/NullableKey.h"

namespace BaseFramework {

class AudioSourceCell;

class SoundManager {
  public:
    SoundManager() = delete;

    static constexpr const char* kPoolName = "AudioSourceCell";
    static constexpr const char* kPoolFolder = "PoolPrototype";
    static constexpr const char* kClipFolder = "Audio/";
    static constexpr const char* kDefaultSound = "beat";

    // Fresh bookkeeping, the "AudioCellRoot" object, the player pool with 2 players ready.
    static void Init();

    // A player with the clip set, active under "AudioCellRoot", ready for Play. Before Init the
    // player pool does not exist and this throws the pool's NullReferenceError.
    static AudioSourceCell* GetAudioCell(NullableKey audioName);

    // Mutes every player, those out now and those handed out later (the settings' sound switch);
    // Init keeps the switch.
    static void SetMuted(bool muted);
    static bool IsMuted() { return muted_; }

    // the play rules
    static bool CanPlay(const AudioSourceCell* cell);
    static void OnRecordPlay(AudioSourceCell* cell);
    static void OnRecyle(const AudioSourceCell* cell);

    // "Audio/" + name; "Audio/beat" for a missing name.
    static std::string ClipPath(NullableKey audioName);
    // The cached clip of the path, else a load from the built-in resources (cached when found).
    static std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path);

    static engine::Ref<engine::Transform> audioCellRoot;
    static std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> soundDic;
    static std::unordered_map<int, engine::Ref<AudioSourceCell>> cellDic;
    static std::unordered_map<std::string, int> singleOriDic;
    // Game time at which each clip last started; entries are never removed.
    static std::unordered_map<std::string, double> playRecord;

  private:
    static engine::Transform* CellRoot();

    static inline bool muted_ = false;
};

}  // namespace BaseFramework
