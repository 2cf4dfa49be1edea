#pragma once
// The engine's world: owns every scene object, the scenes, the systems and the clocks, and runs
// one frame at a time (the phase order is in System.h, the callback rules in Component.h).
// There is one engine per process; tests call Engine::reset() between cases.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

class Engine {
  public:
    static Engine& instance();
    // Destroys every object (with their callbacks), scene, system, sequence and operation, and
    // restarts the clocks. For tests and for shutting down.
    static void reset();

    // One frame of `dt` seconds of game time (and of real time, unless the real clock is on).
    void runFrame(float dt);
    void runFrames(int count, float dt);
    // Frames of `dt` until at least `seconds` of game time have passed.
    void runFor(double seconds, float dt);
    // Real time comes from the system clock instead of the frame steps.
    void useRealClock(bool on);
    // Tells every component the app quits, then destroys everything.
    void shutdown();

    // systems
    System* addSystem(std::unique_ptr<System> system);
    template <class T>
    T* getSystem() const {
        // Asked for by many components every frame: the answer holds until the systems change.
        struct Seen {
            std::uint64_t generation = 0;
            T* system = nullptr;
        };
        thread_local Seen seen;
        if (seen.generation == systemsGeneration_) return seen.system;
        T* found = nullptr;
        for (auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        seen = {systemsGeneration_, found};
        return found;
    }
    // The system of type T, created and added on first use.
    template <class T>
    T* ensureSystem() {
        if (T* t = getSystem<T>()) return t;
        return static_cast<T*>(addSystem(std::make_unique<T>()));
    }
    void removeSystem(System* system);

    // objects
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    size_t objectCount() const { return objects_.size(); }

    // sequences
    SequenceHandle startSequence(Component* host, Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopSequencesOf(const Component* host);
    bool isSequenceRunning(SequenceHandle handle) const;

    // asynchronous operations
    void trackOperation(std::shared_ptr<AsyncOperation> op);

    // Runs a callback of a component, catching and logging what it throws.
    template <class F>
    void dispatch(Component* c, F&& f);

    // internal, used by SceneObject / Transform / Component / free functions
    SceneObject* createObject(std::string name, Transform* parent, Scene* scene);
    void onComponentAdded(Component* c);
    void refreshComponent(Component* c);
    void refreshTree(SceneObject* root);
    void requestDestroy(Object* object);
    void destroyNow(SceneObject* object);
    void destroyNow(Component* component);
    // A component removed from its object without callbacks (a replaced Transform).
    void retire(std::unique_ptr<Component> component);
    Scene* createScene(const std::string& name);
    void unloadSceneNow(Scene* scene);
    Scene* activeScene() const { return activeScene_; }
    void setActiveScene(Scene* s) { activeScene_ = s; }
    Scene* persistentScene();
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    SceneObject* instantiateTree(const SceneObject& original, Transform* parent, bool worldPositionStays);
    void makePersistent(SceneObject* object);
    void beginBuild() { ++building_; }
    // The outermost end brings objects made persistent during the build to life: they left the
    // scene or tree whose refresh would otherwise have woken them.
    void endBuild();
    bool building() const { return building_ > 0; }
    void broadcast(void (*hook)(Component&, bool), bool value);
    void broadcastQuit();

    struct Clock {
        float deltaTime = 0, unscaledDeltaTime = 0;
        double time = 0, realTime = 0, fixedTime = 0, accumulator = 0;
        float fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f, timeScale = 1;
        std::int64_t frameCount = 0;
        bool inFixedStep = false, realClock = false;
        double realClockOrigin = 0;
    };
    Clock& clock() { return clock_; }

  private:
    Engine();
    struct SequenceRun {
        SequenceHandle id = 0;
        Ref<Component> host;
        const Component* hostKey = nullptr;
        Sequence::Handle handle;
        bool running = false;  // inside advance: destruction waits
        bool stopped = false;
    };

    void startPass();
    void fixedSteps(float dt);
    void updatePass(void (Component::*hook)(), std::uint8_t hookBit);
    void runSequences();
    void tickOperations();
    void endOfFrame();
    void compactUpdateList();
    void sortUpdateList();
    void freeGraveyard();
    void advanceSequence(SequenceRun& run);
    // Marks a run stopped and drops it from its host's count.
    void markStopped(SequenceRun& run);
    SequenceRun* findRun(SequenceHandle handle) const;
    // Stops a run; one that is running now is destroyed when it yields.
    void stopRun(SequenceRun& run);
    void collectTree(SceneObject* root, std::vector<SceneObject*>& out);
    void removeFromParentList(Transform* t);
    SceneObject* cloneTree(const SceneObject& src, Transform* parent, ObjectRemap& remap,
                           std::vector<Component*>& copies);
    void addToUpdateList(Component* c);
    void removeFromUpdateList(Component* c);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistent_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<std::unique_ptr<System>> systems_;
    // Changes with every change of systems_, and differs between engines (see getSystem).
    std::uint64_t systemsGeneration_ = nextSystemsGeneration();
    static std::uint64_t nextSystemsGeneration();
    // Enabled components by update order, then in the order they were enabled. One enabled out
    // of order goes to the end and the list is sorted again before the next frame's passes.
    // Components with no frame hook stay out of it.
    std::vector<Component*> updateList_;
    bool updateListUnsorted_ = false;
    size_t updateListHoles_ = 0;               // entries of components switched off since the last compaction
    std::vector<Ref<Component>> orderUnread_;  // enabled since the last sort
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startBuffer_;  // startPass's list, kept for its room
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<Ref<SceneObject>> withDeadComponents_;  // objects holding dead components
    std::vector<std::unique_ptr<SequenceRun>> sequences_;
    std::vector<std::unique_ptr<SequenceRun>> spareRuns_;  // ended runs, cleared, for new ones
    static constexpr size_t kSpareRuns = 1024;
    // Runs not stopped yet, per host: a tree switched off asks for every one of its components,
    // and almost none of them host a run, so this spares a walk of every run for each.
    std::unordered_map<const Component*, int> runningPerHost_;
    std::vector<std::shared_ptr<AsyncOperation>> operations_;
    SequenceHandle nextSequence_ = 1;
    int walkDepth_ = 0;
    int building_ = 0;
    std::vector<Ref<SceneObject>> persistedWhileBuilding_;
    // refreshTree's lists of children, one per level of its walk (callbacks may start another
    // walk inside one), kept for their room: a pool taking back a building walks hundreds.
    std::vector<std::unique_ptr<std::vector<Ref<SceneObject>>>> refreshLists_;
    size_t refreshDepth_ = 0;
    bool inFrame_ = false;
    Clock clock_;
};

// free functions game code uses
SceneObject* instantiate(const SceneObject& original, Transform* parent = nullptr,
                         bool worldPositionStays = false);
template <class T>
T* instantiate(const T& originalComponent, Transform* parent = nullptr, bool worldPositionStays = false);
// End of the current frame (at once outside a frame, e.g. between test frames: then at the next
// frame's end). Destroying a scene object takes its whole subtree.
void destroy(Object* object);
void destroyImmediate(Object* object);
// The object's root moves to the persistent scene and survives scene changes.
void dontDestroyOnLoad(SceneObject* object);
// A live object (active unless includeInactive) with a component of type T; the first found.
// Objects under an asset holder (dormant templates) are never found.
template <class T>
T* findObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false);
// A live, active object by name; a path "a/b" searches from a root named "a".
SceneObject* findObject(std::string_view nameOrPath);

template <class F>
void Engine::dispatch(Component* c, F&& f) {
    ++walkDepth_;
    try {
        f();
    } catch (const std::exception& e) {
        log::exception(e, c);
    } catch (...) {
        log::exception("unknown exception", c);
    }
    --walkDepth_;
}

template <class T>
T* instantiate(const T& originalComponent, Transform* parent, bool worldPositionStays) {
    SceneObject* copy = instantiate(*originalComponent.gameObject(), parent, worldPositionStays);
    return copy ? copy->getComponent<T>() : nullptr;
}

template <class T>
T* findObjectOfType(bool includeInactive) {
    for (auto& o : Engine::instance().objects()) {
        if (o->isDestroying() || !o->alive()) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (includeInactive && o->isInAssetHolder()) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (auto& o : Engine::instance().objects()) {
        if (o->isDestroying() || !o->alive()) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (includeInactive && o->isInAssetHolder()) continue;
        for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
