#pragma once
// The static front of the plain pools: each call forwards to SimplePool<T>::instance(). A
// namespace rather than a class, so the scene-object half can live in its own header.

#include <vector>

#include "framework/pool/SimplePool.h"

namespace BaseFramework::PoolHelper {

template <class T>
T* PopSimple() {
    return SimplePool<T>::instance().Init().Pop();
}

// The function takes effect only if the pool had no creator yet.
template <class T>
T* PopSimple(typename Pool<T>::CreateFunc createFunc) {
    return SimplePool<T>::instance().Init(std::move(createFunc)).Pop();
}

template <class T>
SimplePool<T>& PrepareSimple(int count) {
    SimplePool<T>::instance().Prepare(count);
    return SimplePool<T>::instance();
}

template <class T>
std::vector<T*> GetShowingItemsSimple() {
    return SimplePool<T>::instance().GetShowingItems();
}

}  // namespace BaseFramework::PoolHelper
