/*
 * Walks from the object's parent up to the root and intersects the world rectangles of the enabled
 * masks on the way.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::optional<Rect> RectMask2D::clipFor(const SceneObject* object) {
    std::optional<Rect> clip;
    if (!object) return clip;
    for (const SceneObject* o = object->parentObject(); o; o = o->parentObject()) {
        auto* mask = o->getComponent<RectMask2D>();
        auto* rt = RectTransform::of(o);
        if (!mask || !mask->isActiveAndEnabled() || !rt) continue;
        Rect r = rt->worldRect();
        // No clip yet means unlimited, so the first mask supplies its rectangle whole.
        clip = clip ? clip->intersect(r) : r;
    }
    return clip;
}

}  // namespace engine::ui
