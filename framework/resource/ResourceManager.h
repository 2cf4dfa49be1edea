#pragma once
// The game's one front for loading from the built-in resources: templates come back as the
// dormant template object (copy it with engine::instantiate), every other asset as a shared
// pointer from the resource cache. A missing asset gives null (and one log line from the
// engine); the caller decides what to do.
//   auto* player = ResourceManager::LoadAsset<engine::SceneObject>("Character/Player");
//   auto clip = ResourceManager::LoadAsset<engine::AudioClip>("Audio/blast");

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"

namespace BaseFramework {

template <class T>
struct AssetHandle {
    using type = std::shared_ptr<T>;
};
template <>
struct AssetHandle<engine::SceneObject> {
    using type = engine::SceneObject*;
};
template <class T>
using AssetHandleT = typename AssetHandle<T>::type;

class ResourceManager {
  public:
    template <class T>
    static AssetHandleT<T> LoadAsset(const std::string& path) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            return engine::Templates::load(path);
        else
            return engine::Resources::load<T>(path);
    }

    // Every asset of the type under a folder, in path order.
    template <class T>
    static std::vector<AssetHandleT<T>> LoadAllAssets(const std::string& folder) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            return engine::Templates::loadAll(folder);
        else
            return engine::Resources::loadAll<T>(folder);
    }

    // Completes in a later frame; the request's asset() is the loaded asset or empty.
    template <class T>
    static auto LoadAssetAsync(const std::string& path) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            return engine::Templates::loadAsync(path);
        else
            return engine::Resources::loadAsync<T>(path);
    }

    // Frees one loaded asset: a template's dormant tree, or the cache's share of any other
    // asset (holders that still keep it go on using it).
    static void UnloadAsset(const engine::SceneObject* asset) { engine::Templates::unload(asset); }
    template <class T>
    static void UnloadAsset(const std::shared_ptr<T>& asset) {
        engine::Resources::unload(asset);
    }
};

}  // namespace BaseFramework
