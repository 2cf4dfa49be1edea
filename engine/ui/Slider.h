#pragma once
// A value between minValue and maxValue, shown by stretching a fill rectangle and placing a
// handle along the slider's direction, and set by pressing or dragging on it (drags start at once,
// without the drag threshold). onValueChanged hears every change made through setValue or a drag.

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public ComponentBase<Slider, Selectable>,
               public IInitializePotentialDragHandler,
               public IDragHandler {
  public:
    Slider() = default;
    Slider(const Slider& other);

    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Limited to the range (and rounded with wholeNumbers); reports a change.
    virtual void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float v);

    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);

    RectTransform* fillRect() const { return fillRect_.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* r);

    void onPointerDown(PointerEventData& data) override;
    void onInitializePotentialDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void remapReferences(const ObjectRemap& remap) override;

  protected:
    void set(float v, bool notify);

  private:
    void updateVisuals();
    void updateDrag(const PointerEventData& data);
    float clampValue(float v) const;
    bool reversed() const;
    int axis() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_, handleRect_;
};

}  // namespace engine::ui
