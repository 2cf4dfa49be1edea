#pragma once
// Layout groups place the children of their object in a row, a column or a grid, and tell a
// content-size fitter (or a parent group) how large that arrangement wants to be. Children that
// are inactive, have no rectangle or are marked ignoreLayout by a LayoutElement are left alone.
// A placed child is anchored to its parent's upper-left corner along each axis the group sets.
//
// The canvas layout pass (Canvas::updateLayouts) arranges every group each frame; code that needs
// the positions at once calls LayoutGroup::rebuild on the subtree.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public LayoutComponent, public ILayoutElement {
  public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children in the group's rectangle.
    virtual void arrange() = 0;
    // Applies the content-size fitters and arranges the groups of the subtree, children's sizes
    // first, so that fitted children and fitted groups see each other's sizes.
    static void rebuild(RectTransform* root);

  protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    std::vector<RectTransform*> layoutChildren() const;
    // The alignment as fractions: x from the left edge, y from the top edge.
    glm::vec2 alignmentFactors() const;
    float innerSize(Axis axis) const;
    float paddingStart(Axis axis) const { return axis == Axis::Horizontal ? padding.left : padding.top; }
    float paddingTotal(Axis axis) const {
        return axis == Axis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
    }
    // Puts a child at `pos` from the group's left (or top) edge with `size` along the axis;
    // without setSize the child keeps its own size.
    static void place(RectTransform* child, Axis axis, float pos, float size, bool setSize);
};

// A row (horizontal) or a column (vertical). Controlled sizes come from the children's preferred
// sizes; spare room along the row goes to children by their flexible size, or evenly with
// force-expand; across the row a force-expanded, controlled child fills the group.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    void arrange() override;
    float minWidth() const override { return total(Axis::Horizontal, false); }
    float minHeight() const override { return total(Axis::Vertical, false); }
    float preferredWidth() const override { return total(Axis::Horizontal, true); }
    float preferredHeight() const override { return total(Axis::Vertical, true); }

  protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    virtual Axis mainAxis() const = 0;

  private:
    bool controls(Axis a) const { return a == Axis::Horizontal ? childControlWidth : childControlHeight; }
    bool expands(Axis a) const {
        return a == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
    }
    float childSize(RectTransform* child, Axis a, bool preferred) const;
    float total(Axis a, bool preferred) const;
    void arrangeAlong(const std::vector<RectTransform*>& children);
    void arrangeAcross(const std::vector<RectTransform*>& children, Axis a);
};

class HorizontalLayoutGroup : public ComponentBase<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  protected:
    Axis mainAxis() const override { return Axis::Horizontal; }
};

class VerticalLayoutGroup : public ComponentBase<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  protected:
    Axis mainAxis() const override { return Axis::Vertical; }
};

}  // namespace engine::ui
