#pragma once
// What a graphic would like its size to be, for the content-size fitter. Sizes are in the units
// of its canvas; a negative value means "no preference".

namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return 0; }
    virtual float minHeight() const { return 0; }
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;
};

}  // namespace engine::ui
