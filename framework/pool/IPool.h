#pragma once
// What every pool offers: hand an item out, take it back, end all items.

namespace BaseFramework {

template <class T>
class IPool {
  public:
    virtual ~IPool() = default;
    virtual T* Pop() = 0;
    // False when the item is null or already back in a pool.
    virtual bool Push(T* item) = 0;
    virtual void DestoryAllObject() = 0;
};

}  // namespace BaseFramework
