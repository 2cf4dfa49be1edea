#pragma once
// Engine scenes: named sets of root objects. A scene is built by a registered builder (code, or a
// template once a resolver for templates is installed). Loading "Single" unloads every other
// scene except the persistent one that holds objects kept across scene changes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class SceneObject;
class Transform;

enum class LoadSceneMode { Single, Additive };

class Scene {
  public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    bool isPersistent() const { return persistent_; }
    std::vector<SceneObject*> rootObjects() const;
    size_t rootCount() const { return roots_.size(); }

  private:
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = true;
    bool persistent_ = false;
    std::vector<Transform*> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;
using SceneCallbackId = std::uint64_t;

class SceneManager {
  public:
    static void registerScene(const std::string& name, SceneBuilder builder);
    // Consulted for names without a registered builder (the template loader installs one).
    static void setSceneResolver(std::function<SceneBuilder(const std::string&)> resolver);
    static bool canLoad(const std::string& name);

    // Builds the scene now; null (and an error line) for an unknown name.
    static Scene* loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Progress reaches 0.9 in the next frame; the scene is built once activation is allowed.
    static std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects and sends the scene-unloaded notification.
    static bool unloadScene(Scene* scene);

    static Scene* activeScene();
    static bool setActiveScene(Scene* scene);
    static Scene* getSceneByName(const std::string& name);
    static std::vector<Scene*> loadedScenes();
    static Scene* persistentScene();

    static SceneCallbackId addSceneLoaded(std::function<void(Scene&, LoadSceneMode)> callback);
    static SceneCallbackId addSceneUnloaded(std::function<void(Scene&)> callback);
    static void removeCallback(SceneCallbackId id);
};

}  // namespace engine
