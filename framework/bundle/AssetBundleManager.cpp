/*
 * Loads encrypted asset bundles from the streaming assets folder, caches them by name and unloads
 * them when their reference count runs out. OnInit reads the manifest that lists each bundle's
 * dependencies. Load then reads, decrypts and registers a bundle and its dependencies before it
 * returns, while LoadAsync works through them one by one in a coroutine task. Both ways meet in
 * _caches, and _loading makes a second coroutine wait for the first on the same name. A successful
 * load is paired with one Release, which walks the dependency list before it lowers the unit's own
 * count.
 */
#include "framework/bundle/AssetBundleManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/bundle/ZipArchive.h"
#include "engine/core/Application.h"
#include "engine/web/WebRequest.h"
#include "framework/core/Log.h"
#include "framework/coroutine/CoroutineTask.h"
#include "framework/extension/CollectionExtension.h"
#include "framework/task/TaskHelper.h"
#include "framework/util/RijndaelCryptUtil.h"

namespace BaseFramework {
namespace {

constexpr const char* kTag = "AssetBundleManager";

// A file that cannot be opened and an empty file both give an empty vector, which Load treats as a
// failure.
std::vector<std::uint8_t> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file URL of an absolute path, each byte outside the unreserved set percent-encoded.
std::string fileUrl(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 0x7F. A space (0x20) becomes
    // %20 and the byte 0xC3 becomes %C3.
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

// Marks a bundle as being read by a loader for as long as the loader lives, however it ends.
class LoadingMark {
  public:
    LoadingMark(std::set<std::string>& loading, std::string name)
        : _loading(loading), _name(std::move(name)) {
        _loading.insert(_name);
    }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;
    ~LoadingMark() { _loading.erase(_name); }

  private:
    // Refers to the manager's own set, so the manager must outlive the loader that holds this
    // mark.
    std::set<std::string>& _loading;
    std::string _name;
};

}  // namespace

std::string AssetBundleManager::FilePath(const std::string& name) const {
    return engine::Application::streamingAssetsPath() + "/" + name;
}

void AssetBundleManager::OnInit() {
    // While there is no manifest, Load takes no dependencies, so the manifest bundle comes in
    // alone. If it cannot be loaded, later bundles come in without their dependencies too.
    AssetBundleUnitPtr unit = Load(kManifestBundle);
    if (!unit || !unit->assetBundle) return;
    if (auto text = unit->assetBundle->loadAsset<engine::TextAsset>(kManifestAsset)) {
        std::string error;
        _assetBundleManifest = engine::AssetBundleManifest::parse(text->text(), error);
        if (!_assetBundleManifest) Log::W(kTag, "the bundle manifest cannot be read: {0}", error);
    }
    // Gives back the reference Load took, since only the parsed manifest is kept.
    Release(unit, false);
}

void AssetBundleManager::Dispose() {
    _assetBundleManifest.reset();
    // Release can erase entries from _caches, which would break a loop running over it. The copy
    // also keeps each unit alive until the loop is done.
    auto copy = _caches;
    for (auto& [name, unit] : copy) Release(unit, false);
    _caches.clear();
    Singleton<AssetBundleManager>::Dispose();
}

AssetBundleUnitPtr AssetBundleManager::Find(const std::string& name) const {
    auto it = _caches.find(name);
    return it == _caches.end() ? nullptr : it->second;
}

// Every load takes a reference on the bundle and on each bundle of its dependency list, as the
// first load did; Release gives all of them back, so a dependency outlives no holder and no
// holder outlives its dependencies.
void AssetBundleManager::Retain(const AssetBundleUnitPtr& unit) {
    ++unit->referenceCount;
    // _retaining holds the names whose lists are being walked. If A lists B and B lists A, the
    // walk comes back to A, adds to its count and stops there; without the set it would recurse
    // without end.
    if (!unit->dependencies || _retaining.count(unit->name)) return;
    _retaining.insert(unit->name);
    std::vector<std::string> deps = *unit->dependencies;
    for (const std::string& dep : deps) Load(dep);
    _retaining.erase(unit->name);
}

// The asynchronous loaders take the root's dependencies one by one after the root, so the root
// itself takes only its own reference.
void AssetBundleManager::HoldLoaded(const AssetBundleUnitPtr& unit, bool isRoot) {
    if (isRoot)
        ++unit->referenceCount;
    else
        Retain(unit);
}

AssetBundleUnitPtr AssetBundleManager::Load(const std::string& name) {
    if (AssetBundleUnitPtr cached = Find(name)) {
        Retain(cached);
        return cached;
    }
    auto unit = std::make_shared<AssetBundleUnit>();
    unit->name = name;
    try {
        // Checked before the name is joined to the folder path. The throw ends in the handler
        // below, which logs it and returns null.
        if (!engine::isSafeEntryName(name)) throw std::runtime_error("the name is not a plain relative path");
        std::vector<std::uint8_t> bytes = readWholeFile(FilePath(name));
        if (bytes.empty()) {
            Log::W(kTag, "load asset bundle {0} return null bytes!", name);
            return nullptr;
        }
        std::vector<std::uint8_t> plain = RijndaelCryptUtil::Decrypt(bytes, "");
        std::string error;
        unit->assetBundle = engine::AssetBundle::loadFromMemory(name, std::move(plain), error);
        if (!unit->assetBundle) throw std::runtime_error(error);
    } catch (const std::exception& e) {
        Log::W(kTag, "load asset bundle " + name + " error! " + e.what());
        // Nothing has entered the cache yet, so a later call reads the file again.
        return nullptr;
    }
    unit->referenceCount = 1;
    // Registered before the dependencies, so a cycle of dependencies ends.
    _caches[name] = unit;
    if (_assetBundleManifest) {
        unit->dependencies = _assetBundleManifest->getAllDependencies(name);
        // The results are ignored: a dependency that fails is logged by its own Load, and this
        // bundle is still returned.
        for (const std::string& dep : *unit->dependencies) Load(dep);
    }
    return unit;
}

void AssetBundleManager::LoadAsync(const std::string& name, LoadAction loadAction) {
    if (AssetBundleUnitPtr cached = Find(name)) {
        Retain(cached);
        // For a cached bundle the action runs before LoadAsync returns, so a caller must have its
        // own state ready before the call.
        if (loadAction) loadAction(cached);
        return;
    }
    // The requested bundle goes first, because LoadAll treats index 0 as the root. For "ui" with
    // the dependencies "fonts" and "shared" the list is ui, fonts, shared.
    std::vector<std::string> names{name};
    if (_assetBundleManifest)
        for (const std::string& dep : _assetBundleManifest->getAllDependencies(name)) names.push_back(dep);
    CoroutineTask* task = TaskHelper::Create<CoroutineTask>();
    task->Name("AssetBundleManager_" + name);
    task->Delay(std::vector<CoroutineTaskStream::Enumerator>{[this, names] { return LoadAll(this, names); }});
    task->Do([this, name, loadAction] {
        // A failed load leaves no such name in the cache; then an error is logged and loadAction
        // is not called.
        if (AssetBundleUnitPtr unit = Find(name)) {
            if (loadAction) loadAction(unit);
            return;
        }
        Log::E(kTag, "Load asset bundle error, not find " + name + " in cache dic");
    });
    task->Execute();
}

// The names come by value, so the coroutine frame owns them after the lambda that started it has
// returned. They load strictly in order, and a Loader that gives up on one name does not stop the
// next.
engine::Sequence AssetBundleManager::LoadAll(AssetBundleManager* self, std::vector<std::string> names) {
    for (size_t i = 0; i < names.size(); ++i) co_await Loader(self, names[i], i == 0);
}

engine::Sequence AssetBundleManager::Loader(AssetBundleManager* self, std::string name, bool isRoot) {
    // Two loads of one bundle in one frame: the second waits for the first and then holds the
    // bundle it loaded, instead of failing on a bundle already loaded and holding nothing.
    if (self->_loading.count(name)) {
        std::function<bool()> settled = [self, name] { return !self->_loading.count(name); };
        co_await engine::wait::Until{settled};
    }
    // If the loader waited for has failed, the cache is still empty here and this one goes on to
    // read the file itself.
    if (AssetBundleUnitPtr cached = self->Find(name)) {
        self->HoldLoaded(cached, isRoot);
        co_await engine::wait::NextFrame{};
        co_return;
    }
    // From here on, each exit removes the mark, early ones included, and so lets waiting loaders
    // continue.
    LoadingMark mark(self->_loading, name);
    if (!engine::isSafeEntryName(name)) {
        Log::E(kTag, "load asset bundle " + name + " error, the name is not a plain relative path");
        co_return;
    }
    engine::WebRequestOptions options;
    options.allowedProtocols = "file";
    // 256u << 20 is 268435456 bytes, a limit of 256 MiB for one bundle.
    options.maxResponseBytes = 256u << 20;
    auto request = engine::WebRequest::get(fileUrl(self->FilePath(name)), options);
    std::function<bool()> requestDone = [request] { return request->isDone(); };
    // Other code runs during this wait and the ones below, so what was read from the cache before
    // a wait has to be looked up again after it.
    co_await engine::wait::Until{requestDone};
    if (!request->error().empty()) {
        Log::E(kTag, "load asset bundle " + name + " error, " + request->error());
        co_return;
    }
    if (request->body().empty()) {
        Log::E(kTag, "load asset bundle {0} return null bytes!", name);
        co_return;
    }
    // GCC 12 destroys coroutine locals twice when a catch block holds a co_return, so the
    // failure is noted here and acted on outside the handler.
    std::shared_ptr<engine::AssetBundleCreateRequest> create;
    std::string failure;
    try {
        std::vector<std::uint8_t> data(request->body().begin(), request->body().end());
        // Decryption happens within this call, on the coroutine's own turn; the bundle creation is
        // what is awaited below.
        create = engine::AssetBundleCreateRequest::start(name, RijndaelCryptUtil::Decrypt(data, ""));
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!create) {
        Log::E(kTag, "load asset bundle " + name + " error, " + failure);
        co_return;
    }
    request.reset();
    Log::D(kTag, "load " + name);
    co_await std::shared_ptr<engine::AsyncOperation>(create);
    co_await engine::wait::NextFrame{};
    // A synchronous load of the same bundle meanwhile won the name: hold that one.
    if (AssetBundleUnitPtr registered = self->Find(name)) {
        self->HoldLoaded(registered, isRoot);
        co_await engine::wait::NextFrame{};
        co_return;
    }
    // Tested only after the cache lookup, so a failed create is no error when another load has
    // registered the bundle meanwhile.
    if (!create->bundle()) {
        Log::E(kTag, "load asset bundle " + name + " error, " + create->error());
        co_return;
    }
    auto unit = std::make_shared<AssetBundleUnit>();
    unit->name = name;
    unit->assetBundle = create->bundle();
    unit->referenceCount = 1;
    // The root records its list because LoadAll takes those references next, one per name, and
    // Release later gives them back through the list.
    if (isRoot && self->_assetBundleManifest)
        unit->dependencies = self->_assetBundleManifest->getAllDependencies(name);
    self->_caches[name] = unit;
    co_await engine::wait::NextFrame{};
}

void AssetBundleManager::Release(const AssetBundleUnitPtr& unit, bool unloadAllLoadedObjects) {
    if (!unit) {
        Log::W(kTag, "Release asset bundle is null!");
        return;
    }
    std::vector<std::string>* deps = unit->dependencies ? &*unit->dependencies : nullptr;
    ArrayExtension::ForEach(deps, [this](int, std::string& dep) {
        // Dependencies get false whatever the caller passed, so the flag reaches only the bundle
        // being released. A name that is no longer cached is skipped.
        if (AssetBundleUnitPtr d = Find(dep)) Release(d, false);
    });
    // A bundle loaded twice has count 2: the first Release leaves 1 and the bundle stays, the
    // second reaches 0 and unloads it.
    if (--unit->referenceCount <= 0) Unload(unit, unloadAllLoadedObjects);
}

void AssetBundleManager::Release(const std::string& name, bool unloadAllLoadedObjects) {
    // Find returns its own copy of the shared pointer, which keeps the unit alive while Unload
    // erases the cache entry.
    if (AssetBundleUnitPtr unit = Find(name)) Release(unit, unloadAllLoadedObjects);
}

void AssetBundleManager::Unload(const AssetBundleUnitPtr& unit, bool unloadAllLoadedObjects) {
    if (!unit) {
        Log::W(kTag, "Unload asset bundle is null!");
        return;
    }
    auto it = _caches.find(unit->name);
    // The entry goes only if it holds this very unit, so another unit cached under the same name
    // stays.
    if (it != _caches.end() && it->second == unit) _caches.erase(it);
    if (unit->assetBundle && unit->assetBundle->loaded()) unit->assetBundle->unload(unloadAllLoadedObjects);
    Log::I(kTag, "unload " + unit->name);
    // Cleared only now, after the cache lookup and the log line have used the name. Whoever still
    // holds the pointer is left with an emptied unit: no name, no bundle, count 0.
    unit->name.clear();
    unit->assetBundle.reset();
    unit->dependencies.reset();
    unit->referenceCount = 0;
}

void AssetBundleManager::ExportCurrentMessage() {
    std::string text;
    // Gathers one line per bundle into a single text, so the whole cache goes out as one log
    // entry.
    for (auto& [name, unit] : _caches) {
        if (!unit) {
            Log::W(kTag, "ExportCurrentMessage {0} asset bundle is null", name);
            continue;
        }
        text +=
            "AssetBundle path:" + name + ", referenceCount:" + std::to_string(unit->referenceCount) + "\n";
    }
    Log::I(kTag, text);
}

}  // namespace BaseFramework
