/*
 * Mounts a zip held in memory as part of the resource tree and undoes that on unload. Loading
 * checks the name and reads through the whole archive before mounting the bytes; the unpacked data
 * is then thrown away and only the entry names are kept. A set of loaded names, shared by all
 * bundles, refuses a second bundle of the same name until the first is unloaded or destroyed. The
 * create request does the same work in a later frame.
 */
#include "engine/bundle/AssetBundle.h"

#include <set>

#include "engine/bundle/ZipArchive.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::set<std::string>& loadedNames() {
    static std::set<std::string> names;
    return names;
}

std::string stripSuffix(const std::string& file) {
    // "UI/Icon.png" -> "UI/Icon"; ".atlas.json", ".mat.json", ".prefab.json" count as one ending.
    for (std::string_view two : {".atlas.json", ".mat.json", ".prefab.json"})
        if (file.size() > two.size() && file.ends_with(two)) return file.substr(0, file.size() - two.size());
    size_t slash = file.rfind('/');
    size_t dot = file.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/Icon" has no ending and stays whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file;
    return file.substr(0, dot);
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::loadFromMemory(const std::string& name,
                                                         std::vector<std::uint8_t> bytes,
                                                         std::string& error) {
    if (!isSafeEntryName(name)) {
        error = "bad bundle name '" + name + "'";
        return nullptr;
    }
    if (loadedNames().count(name)) {
        error = "the bundle '" + name + "' is already loaded";
        return nullptr;
    }
    ZipEntries entries;
    if (!readZip(bytes, entries, error)) return nullptr;
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->name_ = name;
    bundle->archive_ = "bundle:" + name;
    for (auto& [file, data] : entries) bundle->files_.push_back(file);
    if (!Resources::mountArchive(bundle->archive_, std::move(bytes), std::string(kMountRoot) + "/" + name)) {
        error = "the archive of '" + name + "' cannot be mounted";
        return nullptr;
    }
    // Set only after the mount succeeded: the destructor calls unload(), which must not unmount or
    // release a name for a bundle that failed to load.
    bundle->loaded_ = true;
    loadedNames().insert(name);
    return bundle;
}

bool AssetBundle::isLoadedName(const std::string& name) {
    return loadedNames().count(name) > 0;
}

AssetBundle::~AssetBundle() {
    unload(false);
}

std::string AssetBundle::pathOf(std::string_view assetName) const {
    return std::string(kMountRoot) + "/" + name_ + "/" + std::string(assetName);
}

void AssetBundle::unload(bool unloadAllLoadedObjects) {
    if (!loaded_) return;
    if (unloadAllLoadedObjects) {
        // The entry name does not settle which type was cached, so each path is dropped for all
        // six. The ending is stripped because assets are loaded by paths without it.
        for (const std::string& file : files_) {
            std::string path = pathOf(stripSuffix(file));
            Resources::unload<TextAsset>(path);
            Resources::unload<Texture>(path);
            Resources::unload<Sprite>(path);
            Resources::unload<SpriteAtlas>(path);
            Resources::unload<AudioClip>(path);
            Resources::unload<Material>(path);
        }
    }
    Resources::unmountArchive(archive_);
    loadedNames().erase(name_);
    loaded_ = false;
}

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string name, std::vector<std::uint8_t> bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)), startFrame_(Time::frameCount()) {}

void AssetBundleCreateRequest::tick() {
    if (Time::frameCount() <= startFrame_) return;
    // The name is checked here, not in start(), so of two requests for one name the later fails
    // while the first bundle is still loaded. complete() follows either way.
    bundle_ = AssetBundle::loadFromMemory(name_, std::move(bytes_), error_);
    bytes_.clear();
    complete();
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::start(std::string name,
                                                                          std::vector<std::uint8_t> bytes) {
    auto request = std::make_shared<AssetBundleCreateRequest>(std::move(name), std::move(bytes));
    AsyncOperation::track(request);
    return request;
}

}  // namespace engine
