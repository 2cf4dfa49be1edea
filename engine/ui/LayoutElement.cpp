/*
 * Answers what size an object asks for by going through its enabled components. The three size
 * queries share value(), which looks up one kind of size on one axis, while takesPart() tells a
 * group which children to count.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

enum class Kind { Min, Preferred, Flexible };

float fromElement(const ILayoutElement& e, Kind kind, bool h) {
    switch (kind) {
        case Kind::Min:
            return h ? e.minWidth() : e.minHeight();
        case Kind::Preferred:
            return h ? e.preferredWidth() : e.preferredHeight();
        case Kind::Flexible:
            return h ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1;
}

float fromOverride(const LayoutElement& e, Kind kind, bool h) {
    switch (kind) {
        case Kind::Min:
            return h ? e.minWidth : e.minHeight;
        case Kind::Preferred:
            return h ? e.preferredWidth : e.preferredHeight;
        case Kind::Flexible:
            return h ? e.flexibleWidth : e.flexibleHeight;
    }
    return -1;
}

float value(const SceneObject* o, Kind kind, Axis axis) {
    if (!o) return 0;
    bool h = axis == Axis::Horizontal;
    float best = -1;
    for (const auto& c : o->components()) {
        if (c->isDestroying() || !c->enabled()) continue;
        if (auto* over = dynamic_cast<const LayoutElement*>(c.get())) {
            float v = fromOverride(*over, kind, h);
            // A set override ends the search wherever it stands among the components: elements
            // asking for 64 and 120 give 120, but with an override of 50 the answer is 50.
            if (v >= 0) return v;
            continue;
        }
        if (auto* e = dynamic_cast<const ILayoutElement*>(c.get()))
            best = std::max(best, fromElement(*e, kind, h));
    }
    // Unset values are -1, so an object with nothing to say ends up at 0.
    return std::max(best, 0.0f);
}

}  // namespace

float LayoutUtility::minSize(const SceneObject* o, Axis axis) {
    return value(o, Kind::Min, axis);
}

float LayoutUtility::preferredSize(const SceneObject* o, Axis axis) {
    // A preferred 50 with a minimum of 80 gives 80.
    return std::max(value(o, Kind::Preferred, axis), minSize(o, axis));
}

float LayoutUtility::flexibleSize(const SceneObject* o, Axis axis) {
    return value(o, Kind::Flexible, axis);
}

bool LayoutUtility::takesPart(const SceneObject* o) {
    if (!o || !o->activeSelf() || o->isDestroying() || !RectTransform::of(o)) return false;
    auto* e = o->getComponent<LayoutElement>();
    // A disabled LayoutElement doesn't take its object out.
    return !(e && e->enabled() && e->ignoreLayout);
}

}  // namespace engine::ui
