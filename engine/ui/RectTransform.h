#pragma once
// The transform of interface objects: a rectangle placed in its parent's rectangle by anchors
// (min, max: fractions of the parent's size), a pivot (the fraction of its own rectangle it turns
// and scales around), an anchored position (pivot relative to the anchor point) and a size delta
// (own size minus the anchors' span).
//
// The local position of the Transform is kept equal to what these give: the setters here write it
// at once and re-place the children whose parent rectangle changed. Code that moves the object
// through the plain Transform (a local-move tween, setParent keeping the world position) changes
// the anchored position instead; a re-parent that keeps local values keeps the anchored position
// in the new parent. Such changes are picked up by the next call here or the canvas layout pass.
// A parent without a rectangle counts as an empty rectangle at its origin.

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform : public Transform {
  public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    std::unique_ptr<Component> clone() const override { return std::make_unique<RectTransform>(*this); }

    // The rectangle transform of an object, or null when it has a plain one.
    static RectTransform* of(const SceneObject* object);

    // layout values
    glm::vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(glm::vec2 v);
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(glm::vec2 v);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 v);
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 v);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    glm::vec2 offsetMin() const;
    void setOffsetMin(glm::vec2 v);
    glm::vec2 offsetMax() const;
    void setOffsetMax(glm::vec2 v);
    // Sets the size along one axis, keeping the anchors.
    void setSizeWithCurrentAnchors(Axis axis, float size);

    // geometry
    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> localCorners() const;
    std::array<glm::vec3, 4> worldCorners() const;
    // The world-space bounds of the corners (pixels on an overlay canvas).
    Rect worldRect() const;
    RectTransform* parentRectTransform() const;

    // Brings the local position up to date after outside changes (see the top of the file), for
    // this object (and its parents) or for its whole subtree.
    void sync() const;
    void syncTree();

  private:
    Rect parentRect() const;
    glm::vec2 anchorReference(const Rect& parent) const;
    void syncSelf() const;
    // Runs a change of the layout values with the subtree brought up to date before and after.
    template <class F>
    void change(F&& f);

    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    mutable glm::vec2 anchored_{0.0f};
    mutable glm::vec3 syncedLocal_{0.0f};
};

}  // namespace engine::ui
