/*
 * Sprites and texture groups are served from one process-wide state that fills on demand. A sprite
 * request tries the sprite cache, then the atlas cache, and loads the atlas only when its key is
 * new; a texture request loads or reuses a whole group and then picks from it. Atlases and groups
 * are handed back to ResourceManager by their unload calls, which need the same full key that the
 * load used. The sprite cache is separate: unloading an atlas does not touch it, and only Reset
 * empties it.
 */
#include "framework/resource/TPAtlasManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/resource/ResourceManager.h"

namespace BaseFramework {
namespace {

struct AtlasState {
    // Few atlases and groups: insertion-ordered vectors, so "unload all" can go last to first.
    std::vector<std::pair<std::string, TPAtlasManager::AtlasPtr>> atlasMap;
    // Keyed by folder, atlas name and sprite name run together. A null value means that the atlas
    // was there but gave no sprite of that name.
    std::unordered_map<std::string, TPAtlasManager::SpritePtr> sptMap;
    std::vector<std::pair<std::string, TPAtlasManager::TextureGroupPtr>> pureTexMap;
};

// Built on first use, so calls made during static initialisation of other files still find a
// constructed state.
AtlasState& state() {
    static AtlasState s;
    return s;
}

template <class V>
auto findKey(std::vector<std::pair<std::string, V>>& list, const std::string& key) {
    return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == key; });
}

// Clears the shared map itself, so everyone who still holds this group pointer sees an empty group
// afterwards. Textures held through their own pointers stay alive.
void freeGroup(TPAtlasManager::TextureGroup& group) {
    for (auto& [name, texture] : group) ResourceManager::UnloadAsset(texture);
    group.clear();
}

}  // namespace

TPAtlasManager::SpritePtr TPAtlasManager::GetSprite(const std::string& path, const std::string& sprName) {
    AtlasState& s = state();
    // The hit path is the hot one (every floating text asks for its icon): the key is built in
    // a buffer that keeps its capacity, so a hit allocates nothing.
    static std::string sprKey;
    // assign replaces the previous request's text but keeps the buffer. "ItemAtlas" and "7" give
    // "SpriteAtlas/ItemAtlas7", which must match the key stored by the emplace below.
    sprKey.assign(kAtlasFolder).append(path).append(sprName);
    if (auto it = s.sptMap.find(sprKey); it != s.sptMap.end()) return it->second;
    const std::string atlasKey = kAtlasFolder + path;
    try {
        if (findKey(s.atlasMap, atlasKey) == s.atlasMap.end()) LoadAtlas(atlasKey);
        // Looked up again because LoadAtlas may have appended to the vector, which invalidates
        // earlier iterators. A null entry here is an atlas that was tried and not found.
        auto entry = findKey(s.atlasMap, atlasKey);
        if (entry == s.atlasMap.end() || !entry->second)
            throw std::runtime_error("the atlas is not in the built-in resources");
        SpritePtr sprite = entry->second->getSprite(sprName);
        // A null sprite is stored as well, so the next request for it ends at the first lookup
        // without asking the atlas again.
        s.sptMap.emplace(atlasKey + sprName, sprite);
        return sprite;
    } catch (const std::exception& e) {
        // A missing atlas and any standard exception from loading both end here as a log line and
        // a null result, so callers have only null to handle.
        engine::log::error("[TPAtlas] GetError " + atlasKey + ", " + sprName + ", " + e.what());
    }
    return nullptr;
}

void TPAtlasManager::LoadAtlas(const std::string& path) {
    AtlasState& s = state();
    if (findKey(s.atlasMap, path) != s.atlasMap.end()) return;
    // The result is stored even when it is null. The key then counts as present, and later calls
    // do not try the load again.
    s.atlasMap.emplace_back(path, ResourceManager::LoadAsset<engine::SpriteAtlas>(path));
}

void TPAtlasManager::UnloadAtlas(const std::string& path) {
    AtlasState& s = state();
    auto it = findKey(s.atlasMap, path);
    if (it == s.atlasMap.end()) {
        engine::log::error("can not find " + path + " to be unload");
        return;
    }
    // The pointer is moved out before the erase, which destroys the entry; this reference keeps
    // the atlas alive for the UnloadAsset call.
    AtlasPtr atlas = std::move(it->second);
    s.atlasMap.erase(it);
    if (atlas) ResourceManager::UnloadAsset(atlas);
}

void TPAtlasManager::UnloadAllAtlas() {
    AtlasState& s = state();
    for (auto it = s.atlasMap.rbegin(); it != s.atlasMap.rend(); ++it)
        if (it->second) ResourceManager::UnloadAsset(it->second);
    s.atlasMap.clear();
}

TPAtlasManager::TextureGroupPtr TPAtlasManager::LoadTexture(const std::string& abname) {
    AtlasState& s = state();
    if (auto it = findKey(s.pureTexMap, abname); it != s.pureTexMap.end()) return it->second;
    auto textures = ResourceManager::LoadAllAssets<engine::Texture>(abname);
    // A path that names one picture instead of a folder is a group of one.
    if (textures.empty() &&
        !engine::Resources::findFile(abname, engine::Resources::suffixes(engine::AssetType::Texture)).empty())
        if (auto single = ResourceManager::LoadAsset<engine::Texture>(abname)) textures.push_back(single);
    // Nothing is cached for a failed load, unlike a missing atlas, so the next call searches the
    // resources again.
    if (textures.empty()) return nullptr;
    auto group = std::make_shared<TextureGroup>();
    for (auto& texture : textures) group->emplace(texture->name(), texture);  // a repeated name is skipped
    s.pureTexMap.emplace_back(abname, group);
    return group;
}

TPAtlasManager::TexturePtr TPAtlasManager::GetTexture(const std::string& path, const std::string& texName) {
    // The texture name is part of the group key: "Icons" and "7" give "SpriteAtlas/Icons/7".
    // UnloadTexture needs that whole string to find the group.
    const std::string key = kAtlasFolder + path + "/" + texName;
    TextureGroupPtr group = LoadTexture(key);
    if (!group) {
        engine::log::error("can't load find atlas " + key);
        return nullptr;
    }
    if (auto it = group->find(texName); it != group->end()) return it->second;
    // The group is a std::map, so its first texture is the lowest by name, not the first loaded:
    // from "b" and "a" this returns "a".
    return group->empty() ? nullptr : group->begin()->second;
}

void TPAtlasManager::UnloadTexture(const std::string& path) {
    AtlasState& s = state();
    auto it = findKey(s.pureTexMap, path);
    if (it == s.pureTexMap.end()) {
        engine::log::error("can not find " + path + " to be unload");
        return;
    }
    TextureGroupPtr group = std::move(it->second);
    s.pureTexMap.erase(it);
    if (group) freeGroup(*group);
}

void TPAtlasManager::UnloadAllTexture() {
    AtlasState& s = state();
    // Last loaded goes first. Each group is emptied in place before the list drops its own
    // references.
    for (auto it = s.pureTexMap.rbegin(); it != s.pureTexMap.rend(); ++it)
        if (it->second) freeGroup(*it->second);
    s.pureTexMap.clear();
}

const std::vector<std::pair<std::string, TPAtlasManager::AtlasPtr>>& TPAtlasManager::AtlasMap() {
    return state().atlasMap;
}
const std::unordered_map<std::string, TPAtlasManager::SpritePtr>& TPAtlasManager::SptMap() {
    return state().sptMap;
}
const std::vector<std::pair<std::string, TPAtlasManager::TextureGroupPtr>>& TPAtlasManager::PureTexMap() {
    return state().pureTexMap;
}

void TPAtlasManager::Reset() {
    AtlasState& s = state();
    s.atlasMap.clear();
    s.sptMap.clear();
    s.pureTexMap.clear();
}

}  // namespace BaseFramework
