#pragma once
// Game-wide constants, set once when first used. The attribution developer key is a setting
// ("AttributionDevKey" in the settings file), never a literal in the code.

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Layers.h"

class GameConfig {
  public:
    GameConfig() = delete;

    static const std::string& AttributionDevKey();
    static engine::LayerMask Bomb_Detect_Layer();  // the layer "Building"
    static engine::LayerMask Bomb_Layer();         // the layer "Bomb"
    static constexpr float BombCD = 5.0f;
    static constexpr glm::vec3 defaultMapPos{22.0f, 0.0f, -22.0f};
    static constexpr glm::vec3 defaultHallPos{-29.0f, 0.0f, 2.0f};
    static constexpr float MAX_COLLECT_NUM = 100.0f;
    static constexpr float RADIUS = 1.0f;
    static constexpr float BOMB_RADIUS = 1.5f;
    static constexpr const char* PLAYERSTR = "PVID";
};

// Build flags: the game is laid out as the Android build.
struct Const {
    static constexpr bool isAndroid = true;
    static constexpr bool isIOS = false;
    static constexpr bool isDebug = false;
    static constexpr bool isEditor = false;
};

// Names of the game's sounds.
struct GameSound {
    static constexpr const char* BEAT = "beat";
    static constexpr const char* BLAST = "blast";
    static constexpr const char* BombGoAudio = "BombGoAudio";
};

// Names of the sprite atlases.
struct GameAtlas {
    static constexpr const char* MainAtlas = "MainUIAtlas";
    static constexpr const char* ItemAtlas = "ItemAtlas";
};
