#pragma once
// Base of the managers that live on a scene object (GameManager, CoroutineTaskExecutor,
// MonoPoolRoot). `instance()` returns the registered component; without one it adopts a live T
// found in the scene (without initialising it), or creates a scene object named after T's type,
// adds a T, registers it and initialises it (kept across scene changes). The first T wins: a T
// created while another is registered destroys its own scene object.
//
// Subclasses put their creation work in OnAwake() (runs only for the object that stays) and their
// teardown in OnDestroying(); Awake/OnDestroy themselves belong to this base.
//
//   class GameManager : public BaseFramework::MonoSingleton<GameManager> { ... };

#include <atomic>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "framework/core/ISingleton.h"

namespace BaseFramework {

template <class T>
class MonoSingleton : public engine::Behaviour, public ISingleton {
  public:
    static T* instance() {
        if (T* live = _instance.get()) return live;
        _instance = engine::findObjectOfType<T>();
        if (T* found = _instance.get()) return found;
        if (_lock.exchange(1) != 0) return _instance.get();
        GuardRelease release;
        if (!_instance.alive()) {
            engine::SceneObject* object = engine::SceneObject::create(engine::typeName<T>());
            T* created = object->addComponent<T>();
            _instance = created;
            created->DoInit();
        }
        return _instance.get();
    }

    // The registered instance without creating one.
    static T* existing() { return _instance.get(); }

    virtual bool isDontDestory() const { return true; }

    void DoInit() {
        if (_isInited) return;
        _isInited = true;
        if (isDontDestory()) engine::dontDestroyOnLoad(gameObject());
        OnInit();
    }

    void Dispose() override {
        if (_instance.get() != this) return;
        _instance.reset();
        engine::destroy(gameObject());
    }

    void OnInit() override {}

    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

    // the creation hook
    void Awake() final {
        T* registered = instance();
        if (!registered) {
            _instance = static_cast<T*>(this);
            DoInit();
        } else if (registered != this) {
            engine::destroy(gameObject());
            return;
        }
        OnAwake();
    }

    // the destruction hook
    void OnDestroy() final {
        OnDestroying();
        if (_instance.get() == this) _instance.reset();
    }

  protected:
    MonoSingleton() = default;
    MonoSingleton(const MonoSingleton& other) : engine::Behaviour(other), ISingleton(other) {}

    virtual void OnAwake() {}
    virtual void OnDestroying() {}

    bool isInited() const { return _isInited; }

  private:
    struct GuardRelease {
        ~GuardRelease() { _lock.store(0); }
    };

    bool _isInited = false;
    static inline engine::Ref<T> _instance;
    static inline std::atomic<int> _lock{0};
};

}  // namespace BaseFramework
