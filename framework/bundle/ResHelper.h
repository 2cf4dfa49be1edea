/*
 * Built-in loads go straight to the engine's resources, while bundle loads first get a unit from
 * AssetBundleManager and then read the asset out of it. The asynchronous forms put their waiting
 * into a CoroutineTask, and a unit that did not load reaches the callback as a null asset. A load
 * with release set gives back one hold on the unit, so the caller must have one to give. The task
 * lambdas copy units, names and callbacks because they can run after the calling method has
 * returned.
 */
#pragma once
// Loads an asset by a path that chooses the source: a path beginning with "Resources" names the
// built-in resources (path Resources/UI/ + name Icon -> UI/Icon; Resources/UI + Icon -> UIIcon),
// any other path names an asset bundle. Synchronous and asynchronous forms; the bundle can be
// released after the load. Log tag "ResHelper".

#include <functional>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "framework/bundle/AssetBundleManager.h"
#include "framework/core/Log.h"
#include "framework/coroutine/CoroutineTask.h"
#include "framework/task/TaskHelper.h"

namespace BaseFramework {

class ResHelper {
  public:
    static constexpr const char* kTag = "ResHelper";

    static bool IsBuiltInPath(const std::string& path) { return path.rfind("Resources", 0) == 0; }
    static std::string BuiltInName(const std::string& path, const std::string& name);

    static AssetBundleUnitPtr LoadAssetBundleUnit(const std::string& path) {
        return AssetBundleManager::instance()->Load(path);
    }
    static void LoadAssetBundleUnitAsync(const std::string& path, AssetBundleManager::LoadAction finish) {
        AssetBundleManager::instance()->LoadAsync(path, std::move(finish));
    }

    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& path, const std::string& name) {
        if (IsBuiltInPath(path)) return engine::Resources::load<T>(BuiltInName(path, name));
        // Passing false leaves the hold taken by Load in place, so it stays until someone calls
        // AssetBundleManager::Release for this bundle.
        return LoadAssetFromAssetBundleUnit<T>(LoadAssetBundleUnit(path), name, false);
    }

    template <class T>
    static std::shared_ptr<T> LoadAssetFromAssetBundleUnit(const AssetBundleUnitPtr& unit,
                                                           const std::string& name, bool release) {
        if (!unit || !unit->assetBundle || !unit->assetBundle->loaded()) {
            Log::W(kTag, "Load Asset {0} from {1} is null", name, unit ? unit->name : std::string());
            return nullptr;
        }
        std::shared_ptr<T> asset = unit->assetBundle->loadAsset<T>(name);
        if (release) {
            CoroutineTask* task = TaskHelper::Create<CoroutineTask>();
            task->Name("ResHelper_release_" + unit->name).Delay(1.0f).Do([unit] {
                // The captured unit keeps the object alive through the delay. The false asks that
                // objects already loaded, the returned asset among them, be left alone if the
                // bundle is unloaded.
                AssetBundleManager::instance()->Release(unit, false);
                Log::I(kTag, "Release asset bundle unit by time delay");
            });
            task->Execute();
        }
        return asset;
    }

    template <class T>
    static void LoadAssetFromAssetBundleUnitAsync(const AssetBundleUnitPtr& unit, const std::string& name,
                                                  std::function<void(std::shared_ptr<T>)> finish,
                                                  bool release) {
        if (!unit || !unit->assetBundle || !unit->assetBundle->loaded()) {
            Log::W(kTag, "Load Asset {0} from {1} is null", name, unit ? unit->name : std::string());
            // On this path the callback runs before the method returns, and no task is made.
            if (finish) finish(nullptr);
            return;
        }
        CoroutineTask* task = TaskHelper::Create<CoroutineTask>();
        task->Name("ResHelper_" + name);
        task->Delay(std::vector<CoroutineTaskStream::Enumerator>{
            [unit, name, finish] { return LoadFromUnit<T>(unit, name, finish); }});
        // The release follows the load step, so this hold on the bundle lasts while LoadFromUnit
        // reads from it.
        task->Do([unit, release] {
            if (release) AssetBundleManager::instance()->Release(unit, false);
        });
        task->Execute();
    }

    template <class T>
    static void LoadAssetAsync(const std::string& path, const std::string& name,
                               std::function<void(std::shared_ptr<T>)> action, bool release) {
        if (IsBuiltInPath(path)) {
            // The release flag has no effect on this branch, since no bundle unit is involved.
            auto request = engine::Resources::loadAsync<T>(BuiltInName(path, name));
            CoroutineTask* task = TaskHelper::Create<CoroutineTask>();
            task->Name("ResHelper_" + name)
                .Delay(std::vector<std::shared_ptr<engine::AsyncOperation>>{request})
                .Do([request, action] {
                    if (action) action(request->asset());
                });
            task->Execute();
            return;
        }
        // A null unit needs no test here: the inner method checks for it and passes a null asset
        // to action.
        LoadAssetBundleUnitAsync(path, [name, action, release](AssetBundleUnitPtr unit) {
            LoadAssetFromAssetBundleUnitAsync<T>(
                unit, name,
                [action](std::shared_ptr<T> asset) {
                    if (action) action(asset);
                },
                release);
        });
    }

  private:
    // The parameters are taken by value so that the coroutine frame owns them; references could
    // dangle once it suspends.
    template <class T>
    static engine::Sequence LoadFromUnit(AssetBundleUnitPtr unit, std::string name,
                                         std::function<void(std::shared_ptr<T>)> finish) {
        // Checked again because the bundle may have been unloaded between the creation of the task
        // and this first step.
        if (!unit->assetBundle || !unit->assetBundle->loaded()) {
            if (finish) finish(nullptr);
            co_return;
        }
        auto request = unit->assetBundle->loadAssetAsync<T>(name);
        co_await std::shared_ptr<engine::AsyncOperation>(request);
        if (finish) finish(request->asset());
    }
};

}  // namespace BaseFramework
