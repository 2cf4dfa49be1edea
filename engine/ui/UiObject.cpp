/*
 * Gives scene objects a RectTransform, either at creation or later; an object that already has one
 * keeps it, and null gives null.
 */
#include "engine/ui/UiObject.h"

namespace engine::ui {

SceneObject* createUiObject(std::string name, Transform* parent) {
    SceneObject* o = SceneObject::create(std::move(name), parent);
    ensureRectTransform(o);
    return o;
}

RectTransform* ensureRectTransform(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* rt = RectTransform::of(object)) return rt;
    return object->replaceTransform<RectTransform>();
}

}  // namespace engine::ui
