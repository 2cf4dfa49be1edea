#pragma once
// What an element would like its size to be, for layout groups and content-size fitters. Sizes
// are in the units of its canvas. Graphics (images, texts) and layout groups implement
// ILayoutElement; the LayoutElement component overrides their values per element, or takes the
// element out of its parent's layout. LayoutUtility reads the combined values: a value the
// LayoutElement component sets (0 or more) wins, else the largest from the other elements.

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return 0; }
    virtual float minHeight() const { return 0; }
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;
    // How much of the spare room the element takes, relative to its siblings; negative: none.
    virtual float flexibleWidth() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
};

class LayoutElement : public ComponentBase<LayoutElement> {
  public:
    bool ignoreLayout = false;
    // Negative: not set, the element's own graphics decide.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutUtility {
  public:
    static float minSize(const SceneObject* object, Axis axis);
    // Never below the minimum.
    static float preferredSize(const SceneObject* object, Axis axis);
    // 0 when nothing asks for spare room.
    static float flexibleSize(const SceneObject* object, Axis axis);
    // The element takes part in its parent's layout (active, not ignored, with a rectangle).
    static bool takesPart(const SceneObject* object);
};

}  // namespace engine::ui
