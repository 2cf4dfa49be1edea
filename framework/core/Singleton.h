#pragma once
// Base of the plain (non-scene) managers: `Singleton<T>::instance()` creates the T on first access,
// registers it and runs its OnInit() once, before any caller sees it.
//
// The creation guard only stops re-entrant creation: a T whose constructor asks for its own
// instance gets nullptr instead of building a second T. The guard is released however creation
// ends, so a constructor or OnInit() that throws leaves the next access free to try again.
//
// A disposed instance is unregistered but not freed: callers may still hold its pointer (they got
// it from instance() and nothing told them), so it is parked until the process ends.
//
//   class BattleModule : public BaseFramework::Singleton<BattleModule> { ... };
//   BattleModule::instance()->ResumeFight();

#include <atomic>
#include <memory>
#include <vector>

#include "framework/core/ISingleton.h"

namespace BaseFramework {

template <class T>
class Singleton : public ISingleton {
  public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The registered instance, created on first access; nullptr only while T's own constructor runs.
    static T* instance() {
        if (_instance) return _instance.get();
        if (_lock.exchange(1) != 0) return nullptr;
        GuardRelease release;
        if (!_instance) {
            _instance.reset(new T());
            _instance->OnInit();
        }
        return _instance.get();
    }

    void Dispose() override {
        if (!_instance || _instance.get() != this) return;
        retired().push_back(std::move(_instance));
    }

    void OnInit() override {}

  protected:
    Singleton() = default;

  private:
    struct GuardRelease {
        ~GuardRelease() { _lock.store(0); }
    };

    static std::vector<std::unique_ptr<T>>& retired() {
        static std::vector<std::unique_ptr<T>> parked;
        return parked;
    }

    static inline std::unique_ptr<T> _instance;
    static inline std::atomic<int> _lock{0};
};

}  // namespace BaseFramework
