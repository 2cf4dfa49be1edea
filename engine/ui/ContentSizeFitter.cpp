#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

float wanted(const SceneObject* o, FitMode mode, Axis axis) {
    float best = 0;
    for (const auto& c : o->components()) {
        if (c->isDestroying() || !c->enabled()) continue;
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        bool h = axis == Axis::Horizontal;
        float v = mode == FitMode::MinSize ? (h ? e->minWidth() : e->minHeight())
                                           : (h ? e->preferredWidth() : e->preferredHeight());
        best = std::max(best, v);
    }
    return best;
}

}  // namespace

void ContentSizeFitter::apply() {
    RectTransform* rt = RectTransform::of(gameObject());
    if (!rt) return;
    if (horizontalFit != FitMode::Unconstrained) {
        float w = wanted(gameObject(), horizontalFit, Axis::Horizontal);
        if (rt->rect().width != w) rt->setSizeWithCurrentAnchors(Axis::Horizontal, w);
    }
    if (verticalFit != FitMode::Unconstrained) {
        float h = wanted(gameObject(), verticalFit, Axis::Vertical);
        if (rt->rect().height != h) rt->setSizeWithCurrentAnchors(Axis::Vertical, h);
    }
}

}  // namespace engine::ui
