#pragma once
// Base classes of pooled plain objects (tasks, task steps). SimpleRecycleItem<> is the untyped
// base with the recycled flag and the one-shot recycle callbacks; SimpleRecycleItem<T> (T the
// item's own class) returns the item to SimplePool<T>::instance().
//
// Derived classes that override OnRecycle() should say `using SimpleRecycleItem<>::OnRecycle;`
// (or their direct base's) so the callback overload stays visible.

#include <atomic>
#include <functional>

#include "framework/pool/ActionList.h"
#include "framework/pool/IRecycleable.h"
#include "framework/pool/SimplePool.h"

namespace BaseFramework {

template <class T = void>
class SimpleRecycleItem;

template <>
class SimpleRecycleItem<void> : public IRecycleable {
  public:
    bool isRecycled() const final { return _isRecycled.load(std::memory_order_acquire); }
    void setRecycled(bool value) final { _isRecycled.store(value, std::memory_order_release); }

    void OnShow() override {}
    // Runs the registered one-shot callbacks in registration order and forgets them.
    void OnRecycle() override { _onRecycle.InvokeOnce(); }
    void OnRecycle(std::function<void()> callback) final { _onRecycle.Add(std::move(callback)); }
    virtual void Dispose() {}
    void ReturnToPool() override = 0;
    void Destroy() final { Dispose(); }

  private:
    std::atomic<bool> _isRecycled{false};
    ActionList _onRecycle;
};

template <class T>
class SimpleRecycleItem : public SimpleRecycleItem<void> {
  public:
    void ReturnToPool() override { SimplePool<T>::instance().Push(static_cast<T*>(this)); }
};

}  // namespace BaseFramework
