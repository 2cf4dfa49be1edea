#pragma once
// The scene-object half of the static pool front: each call forwards to MonoPool<T>::instance()
// and returns what it returns. The plain-object half is framework/pool/PoolHelper.h.
//   PoolHelper::InitPool<TextHUD>("TextHUD", "PoolPrototype/HUD");   // costs nothing once set up
//   TextHUD* hud = PoolHelper::Pop<TextHUD>("TextHUD");

#include <string_view>
#include <vector>

#include "framework/monopool/MonoPool.h"

namespace BaseFramework::PoolHelper {

template <class T>
MonoPool<T>& InitPool(std::string_view path) {
    return MonoPool<T>::instance().Init(path);
}
template <class T>
MonoPool<T>& InitPool(std::string_view name, std::string_view path) {
    return MonoPool<T>::instance().Init(name, path);
}
template <class T>
MonoPool<T>& InitPool(engine::SceneObject* templateObject) {
    return MonoPool<T>::instance().Init(templateObject);
}
template <class T>
MonoPool<T>& InitPool(T* templateItem) {
    return MonoPool<T>::instance().Init(templateItem);
}

template <class T>
MonoPool<T>& Prepare(int count) {
    return MonoPool<T>::instance().Prepare(count);
}
template <class T>
MonoPool<T>& Prepare(std::string_view name, int count) {
    return MonoPool<T>::instance().Prepare(name, count);
}

template <class T>
T* Pop() {
    return MonoPool<T>::instance().Pop();
}
template <class T>
T* Pop(std::string_view name) {
    return MonoPool<T>::instance().Pop(name);
}

template <class T>
std::vector<T*> GetShowingItems() {
    return MonoPool<T>::instance().GetShowingItems();
}
template <class T>
std::vector<T*> GetShowingItems(std::string_view name) {
    return MonoPool<T>::instance().GetShowingItems(name);
}

}  // namespace BaseFramework::PoolHelper
