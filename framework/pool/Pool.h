#pragma once
// The generic first-in, first-out pool. Pop hands out the oldest returned item (or a new one from
// the creator), Push takes an item back to the tail of the cache; the pool remembers which items
// are out (the showing set). There is no capacity limit.
//
// Ownership: the pool owns every item its creator made as an owned PoolItemPtr (all plain
// objects) and frees them in DestoryAllObject() or when the pool itself ends; borrowed items
// (scene objects) are only referenced. Users hold the raw pointer Pop returns, never free it, and
// give it back with ReturnToPool(); the pointer stays valid until DestoryAllObject() or the end
// of the pool, so a user must not keep it past its own ReturnToPool(). Only push items that a
// pool made: a foreign item is accepted and cached but never owned.
//
// Threads: Pop, Push, Prepare and GetShowingItems may run on different threads at once (a
// RunableTask returns itself from its worker while the main thread takes tasks). The lock guards
// only the pool's own lists; item hooks (OnShow, OnRecycle, OnItemShow, OnItemRecycle) and the
// creator run outside it, so they may use the pool again. PopFromCache runs with the lock held
// and must not call back into the pool. DestoryAllObject belongs to the owning thread: no other
// thread may take items meanwhile, though returns from workers are fine.

#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/Log.h"
#include "framework/pool/ICreator.h"
#include "framework/pool/IPool.h"
#include "framework/pool/IRecycleable.h"
#include "framework/pool/RingQueue.h"
#include "framework/pool/ShowingList.h"
#include "framework/pool/SimpleCreator.h"
#include "framework/pool/SpinLock.h"
#include "framework/pool/TypeNames.h"

namespace BaseFramework {

template <class T>
class Pool : public IPool<T> {
  public:
    using CreateFunc = typename SimpleCreator<T>::CreateFunc;

    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() override { ReleaseOwned(); }

    // setup
    // Without a creator yet: use the parameterless constructor. An existing creator stays.
    Pool& Init() {
        // Called before every plain pop, so a pool that has its creator answers without the lock.
        if constexpr (std::is_default_constructible_v<T>) {
            if (HasCreator()) return *this;
            std::lock_guard guard(_lock);
            if (!_creator) _creator = std::make_unique<SimpleCreator<T>>();
            _hasCreator.store(true, std::memory_order_release);
        }
        return *this;
    }
    // Without a creator yet: use createFunc (the parameterless constructor when it is empty).
    virtual Pool& Init(CreateFunc createFunc) {
        if (HasCreator()) return *this;
        if (!createFunc) return Init();
        SetCreatorIfNone(std::make_unique<SimpleCreator<T>>(std::move(createFunc)));
        return *this;
    }
    // A creator, once set, is never replaced or dropped, so the flag only ever turns true.
    bool HasCreator() const { return _hasCreator.load(std::memory_order_acquire); }

    // handing out and taking back
    T* Pop() override {
        static_assert(std::is_base_of_v<IRecycleable, T>, "pooled items implement IRecycleable");
        T* item = nullptr;
        {
            std::lock_guard guard(_lock);
            item = PopFromCache();
        }
        if (!IsItemNotNull(item)) item = Init().CreateItem();
        if (!item) return nullptr;
        item->OnShow();
        item->setRecycled(false);
        OnItemShow(item);
        std::lock_guard guard(_lock);
        _onShowSet.Insert(item);
        return item;
    }

    bool Push(T* item) final {
        if (!item) return false;
        {
            std::lock_guard guard(_lock);
            if (item->isRecycled()) return false;
            item->setRecycled(true);
        }
        item->OnRecycle();
        OnItemRecycle(item);
        std::lock_guard guard(_lock);
        _cache.Push(item);
        _onShowSet.Erase(item);
        return true;
    }

    // Makes sure at least `count` items wait in the cache: takes `count` items (cached ones first,
    // in cache order) and returns them in the same order, so each goes through OnShow and
    // OnRecycle once. They are returned to this pool, the one they came from.
    Pool& Prepare(int count) {
        if (count <= 0) return *this;
        std::vector<T*> taken;
        taken.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            if (T* item = Pop()) taken.push_back(item);
        }
        for (T* item : taken) Push(item);
        return *this;
    }

    // A new list of the items currently handed out, in no defined order.
    std::vector<T*> GetShowingItems() const {
        std::lock_guard guard(_lock);
        return std::vector<T*>(_onShowSet.Items().begin(), _onShowSet.Items().end());
    }

    std::size_t CachedCount() const {
        std::lock_guard guard(_lock);
        return _cache.Size();
    }

    // Ends every cached and handed-out item (Destroy), then frees the items this pool owns. The
    // creator stays, so the next Pop makes a new item.
    void DestoryAllObject() override {
        std::vector<T*> cached;
        std::vector<T*> showing;
        {
            std::lock_guard guard(_lock);
            while (!_cache.Empty()) cached.push_back(_cache.Pop());
            showing.assign(_onShowSet.Items().begin(), _onShowSet.Items().end());
            _onShowSet.Clear();
        }
        for (T* item : cached)
            if (IsItemNotNull(item)) item->Destroy();
        for (T* item : showing) item->Destroy();
        {
            // An item that was still on its way back during the walk may have landed meanwhile.
            std::lock_guard guard(_lock);
            _cache.Clear();
            _onShowSet.Clear();
        }
        ReleaseOwned();
    }

  protected:
    // The head of the cache, skipping null entries with a warning; null when the cache is empty.
    // Runs with the pool's lock held.
    virtual T* PopFromCache() {
        while (!_cache.Empty()) {
            T* item = _cache.Pop();
            if (IsItemNotNull(item)) return item;
            WarnUnusableEntry();
        }
        return nullptr;
    }
    // Whether a cached entry can still be used (derived pools also reject ended objects).
    virtual bool IsItemNotNull(T* item) const { return item != nullptr; }
    virtual void OnItemShow(T*) {}
    virtual void OnItemRecycle(T*) {}

    // For derived pools that bring their own creator (templates of scene objects).
    void SetCreatorIfNone(std::unique_ptr<ICreator<T>> creator) {
        std::lock_guard guard(_lock);
        if (!_creator) _creator = std::move(creator);
        if (_creator) _hasCreator.store(true, std::memory_order_release);
    }

    static void WarnUnusableEntry() {
        Log::W("Pool<" + FullTypeName<T>() + ">", "{0} pool have unusefulness data!", ShortTypeName<T>());
    }

    // Guards _cache, _onShowSet, _owned and _creator.
    mutable SpinLock _lock;
    RingQueue<T*> _cache;

  private:
    T* CreateItem() {
        ICreator<T>* creator = nullptr;
        {
            std::lock_guard guard(_lock);
            creator = _creator.get();
        }
        PoolItemPtr<T> made = creator ? creator->Create() : nullptr;
        if (!made) {
            Log::E("Pool<" + FullTypeName<T>() + ">", "{0} pool could not create an item",
                   ShortTypeName<T>());
            return nullptr;
        }
        T* item = made.get();
        if (made.get_deleter().owned) {
            std::lock_guard guard(_lock);
            _owned.push_back(std::move(made));
        } else {
            (void)made.release();  // borrowed: someone else frees it
        }
        return item;
    }

    void ReleaseOwned() {
        std::vector<PoolItemPtr<T>> owned;
        {
            std::lock_guard guard(_lock);
            owned.swap(_owned);
        }
        owned.clear();
    }

    std::unique_ptr<ICreator<T>> _creator;
    std::atomic<bool> _hasCreator{false};
    ShowingList<T> _onShowSet;
    std::vector<PoolItemPtr<T>> _owned;
};

}  // namespace BaseFramework
