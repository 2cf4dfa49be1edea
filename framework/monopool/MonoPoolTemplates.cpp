/*
 * Fetches pool templates through the resource manager and builds the slash-separated paths that
 * name them.
 */
#include "framework/monopool/MonoPoolTemplates.h"

#include "framework/resource/ResourceManager.h"

namespace BaseFramework::MonoPoolTemplates {

engine::SceneObject* Load(const std::string& path) {
    return ResourceManager::LoadAsset<engine::SceneObject>(path);
}

std::string Join(const std::string& folder, const std::string& name) {
    // Without this case, "" and "BombGo" would give "/BombGo".
    if (folder.empty()) return name;
    return folder + "/" + name;
}

}  // namespace BaseFramework::MonoPoolTemplates
