#pragma once
// Takes tasks from their plain pools: a cached task of the type, or a new one. A namespace, so
// the coroutine half (the registry check) can live with the coroutine tasks.

#include "framework/pool/PoolHelper.h"

namespace BaseFramework::TaskHelper {

template <class T>
T* Create() {
    return PoolHelper::PopSimple<T>();
}

// The function takes effect only if the pool of T had no creator yet.
template <class T>
T* Create(typename Pool<T>::CreateFunc createFunc) {
    return PoolHelper::PopSimple<T>(std::move(createFunc));
}

}  // namespace BaseFramework::TaskHelper
