#pragma once
// The contract of every pooled item, plain or scene object. A pool calls OnShow when it hands
// the item out and OnRecycle when it takes it back; the item knows its way home (ReturnToPool)
// and how to end for good when its pool is emptied (Destroy).
//
// Items never free themselves and users never free them: see Pool.h for who owns what.

#include <cstddef>
#include <functional>

namespace BaseFramework {

class IRecycleable {
  public:
    virtual ~IRecycleable() = default;

    // True while the item sits in a pool's cache. Set by the pool, under its lock.
    virtual bool isRecycled() const = 0;
    virtual void setRecycled(bool value) = 0;

    virtual void OnShow() = 0;
    virtual void OnRecycle() = 0;
    // Registers a callback that runs once, at the next recycle.
    virtual void OnRecycle(std::function<void()> callback) = 0;
    virtual void ReturnToPool() = 0;
    virtual void Destroy() = 0;

    // Where the last pool that handed the item out or took it back keeps it in its list of items
    // that are out (see ShowingList.h). Only pools touch it.
    struct PoolSlot {
        const void* pool = nullptr;
        std::size_t index = 0;
    };
    PoolSlot poolSlot;
};

}  // namespace BaseFramework
