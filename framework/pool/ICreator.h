#pragma once
// How a pool gets new items, and who frees them. A creator hands over a PoolItemPtr: for plain
// objects the pool becomes the owner and frees the item when it is emptied or ends; for objects
// that live elsewhere (scene objects, owned by the engine) the pointer is only borrowed and the
// pool never frees it.

#include <memory>

namespace BaseFramework {

template <class T>
struct PoolItemDeleter {
    bool owned = true;
    void operator()(T* item) const {
        if (owned) delete item;
    }
};

template <class T>
using PoolItemPtr = std::unique_ptr<T, PoolItemDeleter<T>>;

template <class T>
PoolItemPtr<T> OwnedItem(std::unique_ptr<T> item) {
    return PoolItemPtr<T>(item.release(), PoolItemDeleter<T>{true});
}

template <class T>
PoolItemPtr<T> BorrowedItem(T* item) {
    return PoolItemPtr<T>(item, PoolItemDeleter<T>{false});
}

template <class T>
class ICreator {
  public:
    virtual ~ICreator() = default;
    // A new item, or null when none could be made.
    virtual PoolItemPtr<T> Create() = 0;
};

}  // namespace BaseFramework
