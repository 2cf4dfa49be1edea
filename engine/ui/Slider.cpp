/*
 * Keeps a number inside a range and converts it to and from a 0 to 1 fraction that places the fill
 * and the handle. A press or drag becomes a fraction in updateDrag and passes through
 * setNormalizedValue and setValue to set. The range and rounding setters end in set as well, which
 * limits the value, stores it, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

// onValueChanged is left out, so a copy starts without the listeners of the slider it came from.
Slider::Slider(const Slider& other)
    : ComponentBase(other),
      min_(other.min_),
      max_(other.max_),
      value_(other.value_),
      whole_(other.whole_),
      direction_(other.direction_),
      fillRect_(other.fillRect_),
      handleRect_(other.handleRect_) {}

void Slider::remapReferences(const ObjectRemap& remap) {
    Selectable::remapReferences(remap);
    fillRect_ = remap.remap(fillRect_);
    handleRect_ = remap.remap(handleRect_);
}

float Slider::clampValue(float v) const {
    // The limits may be given in reverse, and std::clamp requires the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    // An equal value still needs a redraw, since the range may have changed around it: 5 in 0 to
    // 10 sits at 0.5, but at 0.25 once the maximum is 20.
    if (v == value_) {
        updateVisuals();
        return;
    }
    // Stored and drawn before the listeners run, so they read the new value, and one that sets it
    // again stops at the test above.
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float v) {
    // Also holds for a reversed range: with 10 to 0, a fraction of 0.25 gives 7.5, which
    // normalizedValue turns back into 0.25.
    setValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::setMinValue(float v) {
    // The current value is then limited anew, so raising the minimum to 5 over a value of 2 moves
    // it to 5 and reports that.
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
}

void Slider::setDirection(SliderDirection d) {
    direction_ = d;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
    fillRect_ = r;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handleRect_ = r;
    updateVisuals();
}

bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

int Slider::axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::updateVisuals() {
    float nv = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        glm::vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        lo[a] = reversed() ? 1 - nv : 0;
        hi[a] = reversed() ? 1 : nv;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[a] = hi[a] = reversed() ? 1 - nv : nv;
        handle->setAnchors(lo, hi);
    }
}

void Slider::updateDrag(const PointerEventData& data) {
    // The area the value spans: the handle's parent, else the fill's parent, else the slider.
    RectTransform* area = nullptr;
    if (handleRect_) area = handleRect_->parentRectTransform();
    if (!area && fillRect_) area = fillRect_->parentRectTransform();
    if (!area) area = RectTransform::of(gameObject());
    if (!area) return;
    glm::vec2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(area, data.position, nullptr, local))
        return;
    Rect r = area->rect();
    int a = axis();
    if (r.size()[a] <= 0) return;
    // With the area's minimum at -50 and a width of 200, a local 0 gives 0.25, or 0.75 once
    // reversed below.
    float t = std::clamp((local[a] - r.min()[a]) / r.size()[a], 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::onPointerDown(PointerEventData& data) {
    // Repeats the base's test, because its early return would not stop updateDrag from running
    // here.
    if (!isActiveAndEnabled() || !isInteractable()) return;
    Selectable::onPointerDown(data);
    updateDrag(data);
}

void Slider::onInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::onDrag(PointerEventData& data) {
    if (!isInteractable()) return;
    updateDrag(data);
}

}  // namespace engine::ui
