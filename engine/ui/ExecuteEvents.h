#pragma once
// Delivering an event to the components of an object, and finding the object that handles it by
// walking up the hierarchy. Only enabled components of active objects receive events. A handler
// that throws is logged on the exception channel and the other handlers still run; a handler may
// destroy objects, including its own, during the call.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine::ui::events {

template <class Handler>
bool canHandle(const SceneObject* object) {
    if (!object || !object->alive() || !object->activeInHierarchy()) return false;
    for (const auto& c : object->components())
        if (c->isActiveAndEnabled() && !c->isDestroying() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The object itself or the nearest parent with a handler, or null.
template <class Handler>
SceneObject* getEventHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parentObject())
        if (canHandle<Handler>(o)) return o;
    return nullptr;
}

// Calls call(handler) on every handling component of the object; true when there was one.
template <class Handler, class Call>
bool execute(SceneObject* object, Call&& call) {
    if (!canHandle<Handler>(object)) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->components())
        if (dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || c->isDestroying()) continue;
        any = true;
        Handler* h = dynamic_cast<Handler*>(c);
        Engine::instance().dispatch(c, [&] { call(*h); });
    }
    return any;
}

// Delivers to the first object from `object` upwards that handles the event; returns it or null.
template <class Handler, class Call>
SceneObject* executeHierarchy(SceneObject* object, Call&& call) {
    SceneObject* target = getEventHandler<Handler>(object);
    if (!target) return nullptr;
    execute<Handler>(target, call);
    return target;
}

}  // namespace engine::ui::events
