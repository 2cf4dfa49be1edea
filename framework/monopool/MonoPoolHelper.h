#pragma once
// The scene-object half of the static pool front: each call forwards to MonoPool<T>::instance()
// and returns what it returns. The plain-object half is framework/pool/PoolHelper.h.
//   PoolHelper::InitPool<TextHUD>("TextHUD", "PoolPrototype/HUD");   // costs nothing once set up
//   TextHUD* hud = PoolHelper::Pop<TextHUD>("TextHUD");
//   TextHUD* text = PoolHelper::PopUnder<TextHUD>(panel);   // on, at the panel's origin

#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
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

// Pops an item, switches it on and parks it at `parent`'s origin in `parent`'s axes at its own
// size, ready to animate from there (the floating texts over the character and the like).
template <class T>
T* PopUnder(engine::Transform* parent, std::string_view name = {}) {
    T* item = name.empty() ? Pop<T>() : Pop<T>(name);
    if (!item) return nullptr;
    item->gameObject()->setActive(true);
    engine::Transform* t = item->transform();
    t->setParent(parent, false);
    t->setLocalPosition(glm::vec3(0.0f));
    t->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->setLocalScale(glm::vec3(1.0f));
    return item;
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
