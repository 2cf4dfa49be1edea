#pragma once
// The static front of the plain pools: each call forwards to SimplePool<T>::instance(). A
// namespace rather than a class, so the scene-object half can live in its own header.

#include <type_traits>
#include <vector>

#include "framework/pool/SimplePool.h"
#include "framework/pool/SimpleRecycleItem.h"

namespace BaseFramework::PoolHelper {

// An item's ReturnToPool goes to SimplePool<X> of the X in its SimpleRecycleItem<X> base. For a
// class derived from a pooled class that X is the parent, so the item would be owned by one pool
// and cached in another; refuse such types here.
template <class T>
constexpr bool ReturnsToItsOwnPool = std::is_base_of_v<SimpleRecycleItem<T>, T>;

template <class T>
T* PopSimple() {
    static_assert(ReturnsToItsOwnPool<T>, "T must derive from SimpleRecycleItem<T>");
    return SimplePool<T>::instance().Init().Pop();
}

// The function takes effect only if the pool had no creator yet.
template <class T>
T* PopSimple(typename Pool<T>::CreateFunc createFunc) {
    static_assert(ReturnsToItsOwnPool<T>, "T must derive from SimpleRecycleItem<T>");
    return SimplePool<T>::instance().Init(std::move(createFunc)).Pop();
}

template <class T>
SimplePool<T>& PrepareSimple(int count) {
    static_assert(ReturnsToItsOwnPool<T>, "T must derive from SimpleRecycleItem<T>");
    SimplePool<T>::instance().Prepare(count);
    return SimplePool<T>::instance();
}

template <class T>
std::vector<T*> GetShowingItemsSimple() {
    return SimplePool<T>::instance().GetShowingItems();
}

}  // namespace BaseFramework::PoolHelper
