/*
 * Derives a rectangle and a local position from the anchors, pivot, anchored position and size
 * delta, and reconciles them with moves made through the plain Transform. The last local position
 * seen or written is remembered; a differing one counts as an outside move and is turned back into
 * an anchored position. Setters that can reshape the rectangle sync the subtree before and after
 * their change, and position reads sync the parents first, because each placement depends on the
 * parent's rectangle.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
namespace {

glm::vec2 xy(const glm::vec3& v) {
    return {v.x, v.y};
}

}  // namespace

RectTransform* RectTransform::of(const SceneObject* object) {
    return object ? componentCast<RectTransform>(object->transform()) : nullptr;
}

RectTransform* RectTransform::parentRectTransform() const {
    return componentCast<RectTransform>(parent());
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

// The point in the parent's space that the anchored position is measured from. The pivot picks a
// spot between the anchors: with anchors 0 and 1, pivot 0.25 and a parent 400 wide, it lies 100
// from the parent's left edge.
glm::vec2 RectTransform::anchorReference(const Rect& parent) const {
    glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.min() + parent.size() * anchor;
}

// In a parent 400 wide, anchors 0 and 1 with size delta -20 give width 380, and pivot 0.5 puts x
// at -190.
Rect RectTransform::rect() const {
    glm::vec2 size = parentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    glm::vec2 min = -pivot_ * size;
    return {min.x, min.y, size.x, size.y};
}

void RectTransform::syncSelf() const {
    glm::vec2 ref = anchorReference(parentRect());
    glm::vec3 local = localPosition();
    if (local != syncedLocal_) {
        // Moved through the plain Transform: that placement wins.
        anchored_ = xy(local) - ref;
        syncedLocal_ = local;
        return;
    }
    // Reached when only the layout values or the parent's rectangle can have changed. The local z
    // is kept, as the layout does not set it.
    glm::vec3 wanted(ref + anchored_, local.z);
    if (wanted == local) return;
    // Recorded so that the next sync does not take this write for an outside move.
    syncedLocal_ = wanted;
    const_cast<RectTransform*>(this)->setLocalPosition(wanted);
}

void RectTransform::sync() const {
    if (RectTransform* p = parentRectTransform()) p->sync();
    syncSelf();
}

void RectTransform::syncTree() {
    sync();
    std::vector<const Transform*> stack(children().begin(), children().end());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        auto* rt = componentCast<RectTransform>(t);
        if (!rt) continue;  // a plain transform's children have no rectangle to follow
        // Synced before its children are pushed, since their reference point comes from this
        // rectangle.
        rt->syncSelf();
        stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
}

template <class F>
void RectTransform::change(F&& f) {
    // Absorbs outside moves while the old values still hold; afterwards they would be measured
    // against the new ones.
    syncTree();
    f();
    syncTree();
}

glm::vec2 RectTransform::anchoredPosition() const {
    sync();
    return anchored_;
}

void RectTransform::setAnchoredPosition(glm::vec2 v) {
    // Only this object moves: the children sit in its own rectangle, which keeps its shape.
    sync();
    anchored_ = v;
    syncSelf();
}

void RectTransform::setAnchorMin(glm::vec2 v) {
    change([&] { anchorMin_ = v; });
}

void RectTransform::setAnchorMax(glm::vec2 v) {
    change([&] { anchorMax_ = v; });
}

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    change([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::setPivot(glm::vec2 v) {
    change([&] { pivot_ = v; });
}

void RectTransform::setSizeDelta(glm::vec2 v) {
    change([&] { sizeDelta_ = v; });
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

// The upper-right corner stays put. With size delta 100, pivot 0.5 and position 0, the offsets are
// -50 and 50; setting -30 shifts by 20, giving size 80, position 10 and offsets -30 and 50.
void RectTransform::setOffsetMin(glm::vec2 v) {
    glm::vec2 shift = v - offsetMin();
    change([&] {
        sizeDelta_ -= shift;
        anchored_ += shift * (glm::vec2(1.0f) - pivot_);
    });
}

void RectTransform::setOffsetMax(glm::vec2 v) {
    glm::vec2 shift = v - offsetMax();
    change([&] {
        sizeDelta_ += shift;
        anchored_ += shift * pivot_;
    });
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    float span = parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    glm::vec2 delta = sizeDelta_;
    delta[i] = size - span;
    setSizeDelta(delta);
}

std::array<glm::vec3, 4> RectTransform::localCorners() const {
    Rect r = rect();
    return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.yMax(), 0), glm::vec3(r.xMax(), r.yMax(), 0),
            glm::vec3(r.xMax(), r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    sync();
    auto corners = localCorners();
    const glm::mat4& m = localToWorldMatrix();
    for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

Rect RectTransform::worldRect() const {
    auto c = worldCorners();
    glm::vec2 lo = xy(c[0]), hi = xy(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, xy(p));
        hi = glm::max(hi, xy(p));
    }
    return Rect::fromMinMax(lo, hi);
}

}  // namespace engine::ui
