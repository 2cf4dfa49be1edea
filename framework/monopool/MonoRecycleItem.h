#pragma once
// Base classes of pooled scene objects (bombs, gems, floating texts, sound players, effects).
// MonoRecycleItem<> is the untyped component base with the recycled flag, the return time and the
// one-shot recycle callbacks; MonoRecycleItem<T> (T the item's own class) returns the item to
// MonoPool<T>::instance() and gives T its clone() for instancing templates.
//
// A copy made from a template starts fresh: not recycled, never returned, no callbacks.
// Derived classes that override OnRecycle() should say `using MonoRecycleItem<>::OnRecycle;` so
// the callback overload stays visible.

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "framework/monopool/IMonoRecycleable.h"
#include "framework/monopool/MonoPool.h"
#include "framework/pool/ActionList.h"

namespace BaseFramework {

template <class T = void>
class MonoRecycleItem;

template <>
class MonoRecycleItem<void> : public engine::Behaviour, public IMonoRecycleable {
  public:
    MonoRecycleItem() = default;
    MonoRecycleItem(const MonoRecycleItem& other) : engine::Behaviour(other), IMonoRecycleable(other) {}

    bool isRecycled() const final { return _isRecycled; }
    void setRecycled(bool value) final { _isRecycled = value; }
    double recycleTime() const final { return _recycleTime; }
    void setRecycleTime(double time) final { _recycleTime = time; }

    // Adds a callback that runs once, at the next return to the pool.
    void OnRecycle(std::function<void()> callback) final { _onRecycle.Add(std::move(callback)); }

    // pool hooks
    float freezeTime() const override { return 0.05f; }
    void OnShow() override {}
    // Runs the one-shot callbacks in registration order and forgets them.
    void OnRecycle() override { _onRecycle.InvokeOnce(); }
    void ReturnToPool() override = 0;
    // Ends the item for good: its scene object is destroyed at the end of the frame.
    void Destroy() override { engine::destroy(gameObject()); }

  private:
    bool _isRecycled = false;
    double _recycleTime = 0;
    ActionList _onRecycle;
};

template <class T>
class MonoRecycleItem : public MonoRecycleItem<void> {
  public:
    // T is the final class: the frame passes and the trigger tracker leave out the hooks it lacks.
    MonoRecycleItem() { this->setHooks(engine::hooksOf<T>()); }

    void ReturnToPool() override { MonoPool<T>::instance().Push(static_cast<T*>(this)); }

    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace BaseFramework
