/*
 * Keeps the registry of scene builders and callbacks, and carries out loading, unloading and the
 * choice of the active scene. A load finds its builder first, unloads the old scenes in Single
 * mode, runs the builder with the new scene active, then refreshes its objects and notifies the
 * listeners. An asynchronous load waits for later frames and then takes the same path. The Engine
 * owns the scenes, so a raw Scene pointer is good only until the unload.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

struct SceneRegistry {
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::function<SceneBuilder(const std::string&)> resolver;
    std::vector<std::pair<SceneCallbackId, std::function<void(Scene&, LoadSceneMode)>>> loaded;
    std::vector<std::pair<SceneCallbackId, std::function<void(Scene&)>>> unloaded;
    SceneCallbackId nextId = 1;
};

// Created on first use, so registration works even from static initialisers in other source files.
SceneRegistry& registry() {
    static SceneRegistry r;
    return r;
}

SceneBuilder findBuilder(const std::string& name) {
    auto& r = registry();
    if (auto it = r.builders.find(name); it != r.builders.end()) return it->second;
    if (r.resolver) return r.resolver(name);
    return {};
}

// Ticks a scene load: loaded (0.9) in the next frame, built once activation is allowed.
class SceneLoadOperation : public AsyncOperation {
  public:
    SceneLoadOperation(std::string name, LoadSceneMode mode)
        : name_(std::move(name)), mode_(mode), startFrame_(Time::frameCount()) {}

    // Works over several ticks: started in frame 10, it does nothing until frame 11, sets 0.9
    // there, and builds on a later tick once activation is allowed. The build itself is
    // synchronous, inside that tick.
    void tick() override {
        if (Time::frameCount() <= startFrame_) return;
        if (progress() < 0.9f) {
            setProgress(0.9f);
            return;
        }
        if (!allowSceneActivation()) return;
        SceneManager::loadScene(name_, mode_);
        complete();
    }

  private:
    std::string name_;
    LoadSceneMode mode_;
    std::int64_t startFrame_;
};

}  // namespace

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_) out.push_back(t->gameObject());
    return out;
}

Scene* Engine::createScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->handle_ = nextSceneHandle_++;
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    if (!activeScene_) activeScene_ = raw;
    return raw;
}

Scene* Engine::persistentScene() {
    if (persistent_) return persistent_;
    Scene* previousActive = activeScene_;
    persistent_ = createScene("DontDestroyOnLoad");
    persistent_->persistent_ = true;
    // With no active scene, createScene has just made this one active, so the earlier value, even
    // null, is put back.
    activeScene_ = previousActive;
    return persistent_;
}

// Objects go first, then the callbacks run, and the Scene itself is freed last, so callbacks get a
// scene that still exists. The caller's pointer is dangling after the return.
void Engine::unloadSceneNow(Scene* scene) {
    if (!scene || scene->persistent_) return;
    // Relies on destroyNow taking the root out of roots_; a root left in the list would keep this
    // loop running forever.
    while (!scene->roots_.empty()) {
        Transform* root = scene->roots_.back();
        destroyNow(root->gameObject());
    }
    scene->loaded_ = false;
    // A copy, so a callback may add or remove callbacks without upsetting this loop; one removed
    // meanwhile still gets this call.
    auto callbacks = registry().unloaded;
    for (auto& [id, fn] : callbacks) {
        try {
            fn(*scene);
        } catch (const std::exception& e) {
            log::exception(e);
        }
    }
    if (activeScene_ == scene) {
        activeScene_ = nullptr;
        // There is no break, so the last remaining scene wins: with A, B and C loaded, unloading
        // the active A makes C active.
        for (auto& s : scenes_)
            if (s.get() != scene && !s->persistent_) activeScene_ = s.get();
    }
    std::erase_if(scenes_, [scene](const auto& s) { return s.get() == scene; });
}

void SceneManager::registerScene(const std::string& name, SceneBuilder builder) {
    registry().builders[name] = std::move(builder);
}

void SceneManager::setSceneResolver(std::function<SceneBuilder(const std::string&)> resolver) {
    registry().resolver = std::move(resolver);
}

bool SceneManager::canLoad(const std::string& name) {
    return static_cast<bool>(findBuilder(name));
}

Scene* SceneManager::loadScene(const std::string& name, LoadSceneMode mode) {
    SceneBuilder builder = findBuilder(name);
    if (!builder) {
        log::error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return nullptr;
    }
    Engine& e = Engine::instance();
    if (mode == LoadSceneMode::Single) {
        // Collected first because unloadSceneNow erases from the list being walked.
        std::vector<Scene*> old;
        for (auto& s : e.scenes())
            if (!s->isPersistent()) old.push_back(s.get());
        for (Scene* s : old) e.unloadSceneNow(s);
    }
    Scene* scene = e.createScene(name);
    if (mode == LoadSceneMode::Single) e.setActiveScene(scene);
    // Read after createScene, which makes the new scene active if there was none; an additive load
    // then leaves it active instead of restoring null.
    Scene* previousActive = e.activeScene();
    e.setActiveScene(scene);  // objects made by the builder land in the new scene
    e.beginBuild();
    try {
        builder(*scene);
    } catch (const std::exception& ex) {
        // A builder that throws leaves a partly built scene, which is still refreshed, announced
        // and returned; catching here also lets endBuild run.
        log::exception(ex);
    }
    e.endBuild();
    if (mode == LoadSceneMode::Additive) e.setActiveScene(previousActive);
    for (SceneObject* root : scene->rootObjects()) e.refreshTree(root);
    auto callbacks = registry().loaded;
    for (auto& [id, fn] : callbacks) {
        try {
            fn(*scene, mode);
        } catch (const std::exception& ex) {
            log::exception(ex);
        }
    }
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!canLoad(name)) {
        log::error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>(name, mode);
    Engine::instance().trackOperation(op);
    return op;
}

bool SceneManager::unloadScene(Scene* scene) {
    if (!scene || scene->isPersistent()) return false;
    Engine::instance().unloadSceneNow(scene);
    return true;
}

Scene* SceneManager::activeScene() {
    return Engine::instance().activeScene();
}

bool SceneManager::setActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene->isPersistent()) return false;
    Engine::instance().setActiveScene(scene);
    return true;
}

// Searches in creation order, the persistent scene included, so the oldest of several scenes with
// one name is returned.
Scene* SceneManager::getSceneByName(const std::string& name) {
    for (auto& s : Engine::instance().scenes())
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : Engine::instance().scenes())
        if (!s->isPersistent()) out.push_back(s.get());
    return out;
}

Scene* SceneManager::persistentScene() {
    return Engine::instance().persistentScene();
}

// Both callback lists draw from one id counter, starting at 1, so an id names a single callback
// and removeCallback can search both lists.
SceneCallbackId SceneManager::addSceneLoaded(std::function<void(Scene&, LoadSceneMode)> callback) {
    auto& r = registry();
    r.loaded.emplace_back(r.nextId, std::move(callback));
    return r.nextId++;
}

SceneCallbackId SceneManager::addSceneUnloaded(std::function<void(Scene&)> callback) {
    auto& r = registry();
    r.unloaded.emplace_back(r.nextId, std::move(callback));
    return r.nextId++;
}

void SceneManager::removeCallback(SceneCallbackId id) {
    auto& r = registry();
    std::erase_if(r.loaded, [id](const auto& p) { return p.first == id; });
    std::erase_if(r.unloaded, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
