#pragma once
// An asset bundle: a zip archive of resource files, mounted from memory into the resource file
// system under "AssetBundles/<name>/", so its assets load like built-in ones:
//   bundle->loadAsset<engine::Texture>("UI/Icon")  reads AssetBundles/<name>/UI/Icon.png.
// Unloading unmounts it; with unloadAllLoadedObjects the cached assets from it are dropped too.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/resources/Resources.h"

namespace engine {

class AssetBundle {
  public:
    static constexpr std::string_view kMountRoot = "AssetBundles";

    // Null and `error` for a name that is not a plain relative path, an unreadable archive, or a
    // bundle of that name already loaded.
    static std::shared_ptr<AssetBundle> loadFromMemory(const std::string& name,
                                                       std::vector<std::uint8_t> bytes, std::string& error);
    static bool isLoadedName(const std::string& name);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const { return name_; }
    bool loaded() const { return loaded_; }
    // Entry paths inside the bundle (with their file endings).
    const std::vector<std::string>& files() const { return files_; }
    // The resource path of an asset of the bundle ("AssetBundles/<name>/<asset>").
    std::string pathOf(std::string_view assetName) const;

    template <class T>
    std::shared_ptr<T> loadAsset(std::string_view assetName) const {
        if (!loaded_) return nullptr;
        return Resources::load<T>(pathOf(assetName));
    }
    template <class T>
    std::shared_ptr<ResourceRequest<std::shared_ptr<T>>> loadAssetAsync(std::string_view assetName) const {
        return Resources::loadAsync<T>(loaded_ ? pathOf(assetName) : std::string("AssetBundles/<unloaded>"));
    }

    void unload(bool unloadAllLoadedObjects);

  private:
    AssetBundle() = default;
    std::string name_;
    std::string archive_;
    std::vector<std::string> files_;
    bool loaded_ = false;
};

// Loads a bundle in a later frame (the engine ticks it); bundle() is null when that failed, with
// error() saying why.
class AssetBundleCreateRequest : public AsyncOperation {
  public:
    AssetBundleCreateRequest(std::string name, std::vector<std::uint8_t> bytes);
    void tick() override;
    const std::shared_ptr<AssetBundle>& bundle() const { return bundle_; }
    const std::string& error() const { return error_; }
    static std::shared_ptr<AssetBundleCreateRequest> start(std::string name, std::vector<std::uint8_t> bytes);

  private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    std::int64_t startFrame_;
    std::shared_ptr<AssetBundle> bundle_;
    std::string error_;
};

}  // namespace engine
