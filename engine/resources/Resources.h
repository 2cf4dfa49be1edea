#pragma once
// The built-in resources: assets loaded by relative path and type, cached by both, so a second
// load of the same asset is one lookup. A missing or malformed asset gives null and one log line
// naming the path and the reason; nothing here throws. Paths are normalised and a path that is
// absolute or climbs out of the root is refused (see ResourcePath.h).
//
// Files behind each type (the path is given without the extension):
//   TextAsset    the path as it is, or with ".txt", ".bytes", ".json"
//   Texture      ".png"                      Sprite     ".png" (the whole picture), or "Atlas:frame"
//   SpriteAtlas  ".atlas.json" + its picture  AudioClip  ".wav", ".ogg"
//   Material     ".mat.json"                 Mesh       ".obj" (see engine/render/ObjMesh.h)
//   data assets  ".asset.json", read by the type itself (loadData below)
// Templates (".prefab.json") are loaded by engine/template on top of this.
//
// The cache holds shared_ptrs: unloading drops the cache's share, users that still hold the
// asset keep it alive. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/ResourceRequest.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/TextAsset.h"

namespace engine {

enum class AssetType { Text, Texture, Sprite, SpriteAtlas, AudioClip, Material, Mesh };

template <class T>
struct AssetTypeOf;
template <>
struct AssetTypeOf<TextAsset> {
    static constexpr AssetType value = AssetType::Text;
};
template <>
struct AssetTypeOf<Texture> {
    static constexpr AssetType value = AssetType::Texture;
};
template <>
struct AssetTypeOf<Sprite> {
    static constexpr AssetType value = AssetType::Sprite;
};
template <>
struct AssetTypeOf<SpriteAtlas> {
    static constexpr AssetType value = AssetType::SpriteAtlas;
};
template <>
struct AssetTypeOf<AudioClip> {
    static constexpr AssetType value = AssetType::AudioClip;
};
template <>
struct AssetTypeOf<Material> {
    static constexpr AssetType value = AssetType::Material;
};
template <>
struct AssetTypeOf<Mesh> {
    static constexpr AssetType value = AssetType::Mesh;
};

class Resources {
  public:
    // where the files are
    // Makes `dir` the resource root; false (and a log line) when it is not a folder.
    static bool setRoot(const std::filesystem::path& dir);
    // The usual place: "resources" beside the executable's folder, or inside it.
    static std::filesystem::path defaultRoot(const std::filesystem::path& executable);
    // A zip archive in memory, searched before the root folder (asset bundles).
    static bool mountArchive(const std::string& name, std::vector<std::uint8_t> bytes,
                             std::string_view mountPoint = {});
    static bool unmountArchive(const std::string& name);
    // Forgets every cached asset and unmounts everything (tests, shutdown).
    static void reset();

    // loading
    template <class T>
    static std::shared_ptr<T> load(std::string_view path) {
        return std::static_pointer_cast<T>(loadErased(AssetTypeOf<T>::value, path, nullptr));
    }
    // As load(), but the reason for a failure goes to `error` instead of the log (callers that
    // report it in a message of their own, like the template loader).
    template <class T>
    static std::shared_ptr<T> tryLoad(std::string_view path, std::string& error) {
        return std::static_pointer_cast<T>(loadErased(AssetTypeOf<T>::value, path, &error));
    }
    // Every asset of the type under `folder` and its sub-folders, in path order.
    template <class T>
    static std::vector<std::shared_ptr<T>> loadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : assetPaths(AssetTypeOf<T>::value, folder))
            if (auto a = load<T>(p)) out.push_back(std::move(a));
        return out;
    }
    template <class T>
    static std::shared_ptr<ResourceRequest<std::shared_ptr<T>>> loadAsync(std::string_view path) {
        auto request = std::make_shared<ResourceRequest<std::shared_ptr<T>>>(
            [p = std::string(path)] { return load<T>(p); });
        AsyncOperation::track(request);
        return request;
    }

    // A typed settings or data object stored as "<path>.asset.json", for types that read
    // themselves: static std::shared_ptr<T> fromJson(const nlohmann::json&, std::string& error).
    // Cached per type and path like every other asset.
    template <class T>
    static std::shared_ptr<T> loadData(std::string_view path) {
        return std::static_pointer_cast<T>(
            loadDataErased(typeid(T), path, [](const nlohmann::json& doc, std::string& error) {
                return std::static_pointer_cast<void>(T::fromJson(doc, error));
            }));
    }

    // the cache
    template <class T>
    static bool isLoaded(std::string_view path) {
        return isLoadedErased(AssetTypeOf<T>::value, path);
    }
    // Drops the cache's share of `asset`; false when it is not a cached asset.
    static bool unload(const std::shared_ptr<const void>& asset);
    template <class T>
    static bool unload(std::string_view path) {
        return unloadErased(AssetTypeOf<T>::value, path);
    }
    // The path a cached asset was loaded from ("SpriteAtlas/ItemAtlas:7" for an atlas frame
    // handed out by reference); "" for one that is not in the cache.
    static std::string pathOf(const void* asset);
    // Files read and decoded since start: lets tests and tools see that the cache works.
    static std::uint64_t fileLoads();

    // lookups shared with the template loader
    // The normalised path, or "" with the refusal logged.
    static bool normalize(std::string_view path, std::string& out);
    // The first of `path` + each suffix that is a file; "" when none is.
    static std::string findFile(const std::string& path, std::span<const std::string_view> suffixes);
    // Asset paths (file paths without the type's suffix) of the type under `folder`.
    static std::vector<std::string> assetPaths(AssetType type, std::string_view folder);
    static std::span<const std::string_view> suffixes(AssetType type);
    static std::string_view typeName(AssetType type);
    // Reads a whole file of the resources; false with the reason when it cannot.
    static bool readFile(const std::string& file, std::vector<std::uint8_t>& out, std::string& error);

  private:
    using DataParser = std::function<std::shared_ptr<void>(const nlohmann::json&, std::string&)>;
    static std::shared_ptr<void> loadDataErased(const std::type_info& type, std::string_view path,
                                                const DataParser& parse);
    static std::shared_ptr<void> loadErased(AssetType type, std::string_view path, std::string* error);
    static bool isLoadedErased(AssetType type, std::string_view path);
    static bool unloadErased(AssetType type, std::string_view path);
};

}  // namespace engine
