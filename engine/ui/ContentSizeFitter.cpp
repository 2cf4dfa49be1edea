/*
 * Resizes the object's rectangle, one axis at a time, to the minimum or preferred size
 * LayoutUtility reports for that object; an Unconstrained axis keeps its size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

float wanted(const SceneObject* o, FitMode mode, Axis axis) {
    return mode == FitMode::MinSize ? LayoutUtility::minSize(o, axis) : LayoutUtility::preferredSize(o, axis);
}

}  // namespace

void ContentSizeFitter::apply() {
    RectTransform* rt = RectTransform::of(gameObject());
    if (!rt) return;
    if (horizontalFit != FitMode::Unconstrained) {
        float w = wanted(gameObject(), horizontalFit, Axis::Horizontal);
        // Written only on a difference, so a rectangle that already fits is left alone on later
        // passes.
        if (rt->rect().width != w) rt->setSizeWithCurrentAnchors(Axis::Horizontal, w);
    }
    if (verticalFit != FitMode::Unconstrained) {
        float h = wanted(gameObject(), verticalFit, Axis::Vertical);
        if (rt->rect().height != h) rt->setSizeWithCurrentAnchors(Axis::Vertical, h);
    }
}

}  // namespace engine::ui
