/*
 * Builds scenes from templates on demand and keeps one SceneData per ID in a map. LoadScene
 * returns the cached entry or instantiates the template, fills in the handles and, for a level,
 * has BuildingModule place the buildings. Building a second level starts a timer that calls
 * UnLoadScene on the previous one. UnLoadScene and Reset move the SceneData from the map to a
 * parked list, so raw pointers handed out earlier still point to allocated memory.
 */
#include "world/SceneManager.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "framework/core/Log.h"
#include "framework/core/TimerManager.h"
#include "framework/resource/ResourceManager.h"
#include "world/BuildingModule.h"

namespace {
constexpr const char* kSceneTag = "SceneManager";
constexpr const char* kUnloadTimer = "DelayUnLoadScene";
constexpr const char* kHallPoints[] = {"SalesCenter", "EquipCenter", "Elevator"};
}  // namespace

SceneData* SceneManager::locationSceneData = nullptr;
int SceneManager::loadedBattleSceneID = 0;

std::map<int, std::unique_ptr<SceneData>>& SceneManager::loadedScenes() {
    static std::map<int, std::unique_ptr<SceneData>> scenes;
    return scenes;
}

std::string SceneManager::TemplatePath(int sceneID) {
    return fmt::format("SceneLv/Lv{0}", sceneID);
}

SceneData* SceneManager::LoadScene(int sceneID) {
    auto& scenes = loadedScenes();
    // A cached scene comes back as it was left: position, buildings, loadedBattleSceneID and the
    // unload timer are not touched.
    if (auto found = scenes.find(sceneID); found != scenes.end()) return found->second.get();

    std::string path = TemplatePath(sceneID);
    engine::SceneObject* original = BaseFramework::ResourceManager::LoadAsset<engine::SceneObject>(path);
    if (!original) {
        BaseFramework::Log::E(kSceneTag, "LoadScene {0}: no template {1}", sceneID, path);
        return nullptr;
    }
    // Stays null when there is no GameManager, and the scene is then instantiated without that
    // parent.
    engine::Transform* env = nullptr;
    if (GameManager* manager = GameManager::existing()) env = manager->tfEnv.get();
    engine::SceneObject* instance = engine::instantiate(*original, env, false);
    instance->setName(path);
    engine::Transform* root = instance->transform();
    root->setLocalScale(glm::vec3(1.0f));

    auto data = std::make_unique<SceneData>();
    data->sceneID = sceneID;
    data->root = root;
    data->buildRoot = root->find("BuildRoot");
    if (!data->buildRoot) BaseFramework::Log::W(kSceneTag, "{0} has no BuildRoot", path);

    if (sceneID <= 0) {
        root->setLocalPosition(glm::vec3(kHallOffsetX, 0.0f, 0.0f));
        root->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        for (const char* name : kHallPoints) {
            engine::Transform* point = root->find(name);
            if (!point) BaseFramework::Log::W(kSceneTag, "{0} has no {1}", path, name);
            // A missing point is still added as a null handle, so indexes keep their meaning:
            // without "SalesCenter", "EquipCenter" is still entry 1.
            data->guidePoints.emplace_back(point);
        }
    } else {
        root->setLocalPosition(glm::vec3(0.0f));
        root->setLocalRotation(engine::Transform::eulerToQuat(glm::vec3(0.0f, kLevelYaw, 0.0f)));
        // Needs buildRoot to be set already. The scene is not in the map yet, so a LoadScene call
        // for the same ID from in here would build it a second time.
        BuildingModule::instance()->LoadSceneBuildData(*data, sceneID);
        // With level 1 built and level 2 requested, level 1 goes after kUnloadDelay. Rebuilding
        // the same ID starts no timer, which would otherwise destroy the new copy.
        if (loadedBattleSceneID > 0 && loadedBattleSceneID != sceneID) {
            // Copied because loadedBattleSceneID is overwritten below, before the timer fires.
            int previous = loadedBattleSceneID;
            BaseFramework::TimerManager::Start(
                kUnloadTimer, [previous] { UnLoadScene(previous); }, kUnloadDelay);
        }
        loadedBattleSceneID = sceneID;
    }

    // Taken before the move empties data; the SceneData keeps its address when the map takes
    // ownership.
    SceneData* result = data.get();
    scenes[sceneID] = std::move(data);
    return result;
}

void SceneManager::UnLoadScene(int sceneID) {
    auto& scenes = loadedScenes();
    auto found = scenes.find(sceneID);
    // Unloading an unknown or already unloaded ID does nothing, so a late timer is harmless here.
    if (found == scenes.end()) return;
    if (engine::Transform* root = found->second->root.get()) engine::destroy(root->gameObject());
    // Compared before the move below, which leaves found->second null.
    if (locationSceneData == found->second.get()) locationSceneData = nullptr;
    // Parked, not freed: a caller may still hold the pointer it got from LoadScene.
    retired().push_back(std::move(found->second));
    scenes.erase(found);
}

void SceneManager::Reset() {
    // The moves leave null entries in the map, so the clear has to follow at once.
    for (auto& [id, data] : loadedScenes()) retired().push_back(std::move(data));
    loadedScenes().clear();
    locationSceneData = nullptr;
    loadedBattleSceneID = 0;
}

std::vector<std::unique_ptr<SceneData>>& SceneManager::retired() {
    static std::vector<std::unique_ptr<SceneData>> parked;
    return parked;
}
