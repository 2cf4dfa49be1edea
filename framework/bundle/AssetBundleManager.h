#pragma once
// Loads the encrypted bundle files of the streaming-assets folder, resolves their dependencies
// through the manifest (bundle "StreamingAssets", asset "assetbundlemanifest"), keeps one unit
// per loaded bundle with a reference count and unloads a bundle when its count falls to zero.
// Files are decrypted with RijndaelCryptUtil's default key (a setting). Log tag
// "AssetBundleManager". Main thread only: the asynchronous loaders run as step sequences on the
// main thread, so no lock is taken; two loaders of one bundle wait for each other instead.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundleManifest.h"
#include "engine/core/Sequence.h"
#include "framework/bundle/AssetBundleUnit.h"
#include "framework/core/Singleton.h"

namespace BaseFramework {

class AssetBundleManager : public Singleton<AssetBundleManager> {
  public:
    using LoadAction = std::function<void(AssetBundleUnitPtr)>;
    static constexpr const char* kManifestBundle = "StreamingAssets";
    static constexpr const char* kManifestAsset = "assetbundlemanifest";

    AssetBundleUnitPtr Load(const std::string& name);
    void LoadAsync(const std::string& name, LoadAction loadAction);
    void Release(const AssetBundleUnitPtr& unit, bool unloadAllLoadedObjects);
    void Release(const std::string& name, bool unloadAllLoadedObjects);
    void ExportCurrentMessage();

    bool HasManifest() const { return _assetBundleManifest.has_value(); }
    AssetBundleUnitPtr Find(const std::string& name) const;
    const std::map<std::string, AssetBundleUnitPtr>& Caches() const { return _caches; }

    void OnInit() override;
    void Dispose() override;

  private:
    void Unload(const AssetBundleUnitPtr& unit, bool unloadAllLoadedObjects);
    // One more holder of a loaded bundle, who also holds each of its dependencies once more.
    void Retain(const AssetBundleUnitPtr& unit);
    void HoldLoaded(const AssetBundleUnitPtr& unit, bool isRoot);
    std::string FilePath(const std::string& name) const;
    static engine::Sequence Loader(AssetBundleManager* self, std::string name, bool isRoot);
    static engine::Sequence LoadAll(AssetBundleManager* self, std::vector<std::string> names);

    std::optional<engine::AssetBundleManifest> _assetBundleManifest;
    std::map<std::string, AssetBundleUnitPtr> _caches;
    // Bundles whose dependencies Retain is walking: a cycle in the manifest ends there.
    std::set<std::string> _retaining;
    // Bundles an asynchronous loader is reading; a second loader of one waits for the first.
    std::set<std::string> _loading;
};

}  // namespace BaseFramework
