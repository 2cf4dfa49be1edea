#pragma once
// Sprites by atlas name and sprite name, with both cached for the whole run, plus groups of plain
// textures. Atlas keys are "SpriteAtlas/" + atlas name; sprite keys are the atlas key directly
// followed by the sprite name ("SpriteAtlas/ItemAtlas" + "7"). Missing atlases and missing
// sprites are remembered as null entries, so a repeated request for an icon that is not there
// costs one lookup too. Errors go to the engine's log directly, as "[TPAtlas] GetError ...",
// "can not find ... to be unload" and "can't load find atlas ...". Main thread only.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/SpriteAtlas.h"

namespace BaseFramework {

class TPAtlasManager {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using AtlasPtr = std::shared_ptr<engine::SpriteAtlas>;
    using TexturePtr = std::shared_ptr<engine::Texture>;
    // texture name -> texture
    using TextureGroup = std::map<std::string, TexturePtr>;
    using TextureGroupPtr = std::shared_ptr<TextureGroup>;
    static constexpr const char* kAtlasFolder = "SpriteAtlas/";

    // sprites
    static SpritePtr GetSprite(const std::string& path, const std::string& sprName);
    // `path` is the full atlas key.
    static void LoadAtlas(const std::string& path);
    static void UnloadAtlas(const std::string& path);
    static void UnloadAllAtlas();

    // texture groups
    static TextureGroupPtr LoadTexture(const std::string& abname);
    // The texture named `texName` of the group "SpriteAtlas/" + path + "/" + texName (the
    // group's first texture when none has that name).
    static TexturePtr GetTexture(const std::string& path, const std::string& texName);
    // `path` is the group key.
    static void UnloadTexture(const std::string& path);
    static void UnloadAllTexture();

    // the caches, in the order entries were made (for inspection and tests)
    static const std::vector<std::pair<std::string, AtlasPtr>>& AtlasMap();
    static const std::unordered_map<std::string, SpritePtr>& SptMap();
    static const std::vector<std::pair<std::string, TextureGroupPtr>>& PureTexMap();
    // Empties every cache without freeing anything (tests).
    static void Reset();
};

}  // namespace BaseFramework
