/*
 * Sizes and places interface children, starting from rebuild(). It marks the branches that hold a
 * layout component, then runs two walks over them: fitters from the leaves up, since a parent's
 * fit can depend on its children, and groups from the root down, since a group may set the sizes
 * its children then work within. Groups position each child through place(), one axis at a time,
 * counting from the left and the top edge. Horizontal and vertical groups share one arrangement
 * that differs only in its main axis.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"

namespace engine::ui {
namespace {

int index(Axis a) {
    return static_cast<int>(a);
}
Axis other(Axis a) {
    return a == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
}

// The transforms under `root` (and `root` itself) that hold a layout component somewhere below.
using Branches = std::unordered_set<const Transform*>;

Branches branchesWithLayout(Transform* root) {
    Branches marked;
    for (LayoutComponent* c : LayoutComponent::all()) {
        SceneObject* o = c->gameObject();
        if (!o || c->isDestroying()) continue;
        std::vector<const Transform*> path;
        const Transform* t = o->transform();
        // Climbs only as far as the root or a transform already marked, whose ancestors up to the
        // root are marked as well. Running out of parents means the component lies outside the
        // root.
        for (; t && t != root && !marked.count(t); t = t->parent()) path.push_back(t);
        if (t != root && !marked.count(t)) continue;  // not under root
        marked.insert(path.begin(), path.end());
        marked.insert(root);
    }
    return marked;
}

void fitBottomUp(Transform* t, const Branches& marked) {
    if (!marked.count(t)) return;
    SceneObject* o = t->gameObject();
    // An inactive object takes its whole branch out of the walk.
    if (!o->activeSelf() || o->isDestroying()) return;
    for (Transform* c : t->children()) fitBottomUp(c, marked);
    o->forEachComponent<ContentSizeFitter>([](ContentSizeFitter* f) {
        if (f->enabled()) f->apply();
    });
}

void arrangeTopDown(Transform* t, const Branches& marked) {
    if (!marked.count(t)) return;
    SceneObject* o = t->gameObject();
    if (!o->activeSelf() || o->isDestroying()) return;
    o->forEachComponent<LayoutGroup>([](LayoutGroup* g) {
        if (g->enabled()) g->arrange();
    });
    for (Transform* c : t->children()) arrangeTopDown(c, marked);
}

}  // namespace

void LayoutGroup::rebuild(RectTransform* root) {
    if (!root) return;
    const Branches marked = branchesWithLayout(root);
    if (marked.empty()) return;
    // Twice, so that a text fitted after its group set its width gets its height, and the group
    // then places it at that height.
    for (int round = 0; round < 2; ++round) {
        fitBottomUp(root, marked);
        arrangeTopDown(root, marked);
    }
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform()->children())
        if (LayoutUtility::takesPart(c->gameObject())) out.push_back(RectTransform::of(c->gameObject()));
    return out;
}

glm::vec2 LayoutGroup::alignmentFactors() const {
    int i = static_cast<int>(childAlignment);
    // Rows of three: the value 5 gives 5 % 3 = 2 and 5 / 3 = 1, so factors (1, 0.5), far right and
    // half way down.
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

float LayoutGroup::innerSize(Axis axis) const {
    RectTransform* rt = RectTransform::of(gameObject());
    return rt ? rt->rect().size()[index(axis)] - paddingTotal(axis) : 0.0f;
}

void LayoutGroup::place(RectTransform* child, Axis axis, float pos, float size, bool setSize) {
    int a = index(axis);
    glm::vec2 lo = child->anchorMin(), hi = child->anchorMax();
    // Both anchors go to the left or the top edge, so that the size delta below is the size
    // itself. This has to come before the size is set or read.
    lo[a] = hi[a] = axis == Axis::Horizontal ? 0.0f : 1.0f;
    if (lo != child->anchorMin() || hi != child->anchorMax()) child->setAnchors(lo, hi);
    if (setSize) {
        glm::vec2 delta = child->sizeDelta();
        delta[a] = size;
        if (delta != child->sizeDelta()) child->setSizeDelta(delta);
    }
    // Read back after the size is set, because the pivot's offset depends on it. With y pointing
    // up, a child 40 high at pos 10 with its pivot at 0.5 gets -10 - 20 = -30.
    float actual = child->rect().size()[a];
    glm::vec2 p = child->anchoredPosition();
    glm::vec2 pivot = child->pivot();
    p[a] = axis == Axis::Horizontal ? pos + actual * pivot.x : -pos - actual * (1.0f - pivot.y);
    if (p != child->anchoredPosition()) child->setAnchoredPosition(p);
}

float HorizontalOrVerticalLayoutGroup::childSize(RectTransform* child, Axis a, bool preferred) const {
    if (!controls(a)) return child->rect().size()[index(a)];
    return preferred ? LayoutUtility::preferredSize(child->gameObject(), a)
                     : LayoutUtility::minSize(child->gameObject(), a);
}

float HorizontalOrVerticalLayoutGroup::total(Axis a, bool preferred) const {
    auto children = layoutChildren();
    float sum = 0, widest = 0;
    for (RectTransform* c : children) {
        float s = childSize(c, a, preferred);
        sum += s;
        widest = std::max(widest, s);
    }
    if (a != mainAxis()) return paddingTotal(a) + widest;
    // On an empty list size() - 1 would wrap round to a huge number. Children of 50 and 80 with a
    // spacing of 10 give 140 along and 80 across, plus padding.
    if (!children.empty()) sum += spacing * static_cast<float>(children.size() - 1);
    return paddingTotal(a) + sum;
}

void HorizontalOrVerticalLayoutGroup::arrange() {
    auto children = layoutChildren();
    if (children.empty()) return;
    // Across comes first, so that a vertical group sets widths before it asks for heights; a
    // flexible grid's height follows its width.
    arrangeAcross(children, other(mainAxis()));
    arrangeAlong(children);
}

void HorizontalOrVerticalLayoutGroup::arrangeAcross(const std::vector<RectTransform*>& children, Axis a) {
    float inner = innerSize(a);
    float align = alignmentFactors()[index(a)];
    for (RectTransform* c : children) {
        float size = childSize(c, a, true);
        // A stretched child fills the inner size but never drops under its minimum.
        if (controls(a) && (expands(a) || LayoutUtility::flexibleSize(c->gameObject(), a) > 0))
            size = std::max(inner, LayoutUtility::minSize(c->gameObject(), a));
        place(c, a, paddingStart(a) + (inner - size) * align, size, controls(a));
    }
}

void HorizontalOrVerticalLayoutGroup::arrangeAlong(const std::vector<RectTransform*>& children) {
    Axis a = mainAxis();
    size_t n = children.size();
    std::vector<float> sizes(n), weights(n);
    float used = spacing * static_cast<float>(n - 1), weightSum = 0;
    for (size_t i = 0; i < n; ++i) {
        sizes[i] = childSize(children[i], a, true);
        float flexible = controls(a) ? LayoutUtility::flexibleSize(children[i]->gameObject(), a) : 0.0f;
        weights[i] = flexible > 0 ? flexible : (expands(a) ? 1.0f : 0.0f);
        used += sizes[i];
        weightSum += weights[i];
    }
    // With 300 inside, children of 50 and 100 and a spacing of 10, 140 is spare; weights 1 and 3
    // split it into 35 and 105, for slots of 85 and 205. When it is negative nothing shrinks: the
    // children keep their sizes and run past the end.
    float spare = innerSize(a) - used;
    float pos = paddingStart(a);
    // Spare room with nobody to take it moves the whole row by the alignment.
    if (spare > 0 && weightSum <= 0) pos += spare * alignmentFactors()[index(a)];
    for (size_t i = 0; i < n; ++i) {
        float slot = sizes[i];
        if (spare > 0 && weightSum > 0) slot += spare * weights[i] / weightSum;
        if (controls(a)) {
            place(children[i], a, pos, slot, true);
        } else {
            // A child that keeps its size sits in its slot by the alignment.
            float align = alignmentFactors()[index(a)];
            place(children[i], a, pos + (slot - sizes[i]) * align, sizes[i], false);
        }
        pos += slot + spacing;
    }
}

}  // namespace engine::ui
