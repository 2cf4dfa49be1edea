/*
 * Moves a content rectangle inside a view in response to drags, the wheel and its own momentum. A
 * drag records the pointer and content positions at its start, and each later event places the
 * content relative to them. LateUpdate measures the velocity during a drag, then after release
 * lets the content coast or springs it back to the edge, and reports movement to listeners.
 * Everything rests on bounds(), which expresses the content in the view's space, and offsetFor(),
 * which gives the correction that brings the content back to the edges.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

// Critically damped approach of `target`, the usual spring of camera and scroll code.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // The step reached or passed the target, so it ends there at rest instead of swinging back.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

// How far content dragged `over` past an edge actually moves: less and less the further it goes.
float rubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = over < 0 ? -1.0f : 1.0f;
    // In a view of 500, a pull of 100 moves about 50 and a pull of 500 about 177; the result never
    // reaches the view size.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

}  // namespace

// Copies the settings and references only; a drag or momentum in progress is not carried over.
ScrollRect::ScrollRect(const ScrollRect& o)
    : ComponentBase(o),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity),
      content_(o.content_),
      viewport_(o.viewport_) {}

void ScrollRect::remapReferences(const ObjectRemap& remap) {
    content_ = remap.remap(content_);
    viewport_ = remap.remap(viewport_);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return RectTransform::of(gameObject());
}

ScrollRect::Bounds ScrollRect::bounds() const {
    Bounds b;
    RectTransform* view = viewRect();
    RectTransform* content = content_.get();
    if (!view || !content) return b;
    b.view = view->rect();
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : content->worldCorners()) {
        // Going through world space takes in the content's own scale and rotation, and the minimum
        // and maximum then give an upright box.
        glm::vec3 p = view->inverseTransformPoint(corner);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    // Content smaller than the view counts as view-sized, grown around its pivot, so it can rest
    // anywhere its pivot puts it without being pulled.
    glm::vec2 size = hi - lo, pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = b.view.size()[a] - size[a];
        if (excess <= 0) continue;
        // With a view of 500, content of 300 and pivot 1, the excess of 200 is all added below the
        // minimum edge.
        lo[a] -= excess * pivot[a];
        hi[a] += excess * (1.0f - pivot[a]);
    }
    b.content = Rect::fromMinMax(lo, hi);
    return b;
}

// 0 means the minimum edges (left or bottom) meet, 1 the maximum edges. With content of 1500 in a
// view of 500, 1000 is hidden; a content edge 250 below the view's gives 0.25.
float ScrollRect::normalizedPosition(int a) const {
    Bounds b = bounds();
    float hidden = b.content.size()[a] - b.view.size()[a];
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (hidden <= 0.001f) return b.view.min()[a] > b.content.min()[a] + 0.001f ? 1.0f : 0.0f;
    return (b.view.min()[a] - b.content.min()[a]) / hidden;
}

// The inverse of normalizedPosition. The value is not limited to 0 to 1, so others place the
// content past an edge.
void ScrollRect::setNormalizedPosition(float v, int a) {
    if (!content_) return;
    Bounds b = bounds();
    float hidden = b.content.size()[a] - b.view.size()[a];
    float wantedMin = b.view.min()[a] - v * hidden;
    float shift = wantedMin - b.content.min()[a];
    if (std::abs(shift) <= 0.001f) return;
    glm::vec2 p = content_->anchoredPosition();
    p[a] += shift;
    content_->setAnchoredPosition(p);
    // Otherwise leftover momentum would carry the content away from the position just set.
    velocity_[a] = 0;
}

// The correction needed if the content were moved by delta; zero on axes that do not scroll or
// when no gap opens.
glm::vec2 ScrollRect::offsetFor(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted || !content_) return offset;
    Bounds b = bounds();
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float lo = b.content.min()[a] + delta[a], hi = b.content.max()[a] + delta[a];
        float fromMin = b.view.min()[a] - lo, fromMax = b.view.max()[a] - hi;
        // Negative when a gap opens at the minimum edge: a view starting at 0 and content starting
        // at 30 give -30. Since bounds() makes the content at least view-sized, a real gap can
        // exist at only one end.
        if (fromMin < -0.001f)
            offset[a] = fromMin;
        else if (fromMax > 0.001f)
            offset[a] = fromMax;
    }
    return offset;
}

glm::vec2 ScrollRect::contentPosition() const {
    return content_ ? content_->anchoredPosition() : glm::vec2(0.0f);
}

void ScrollRect::setContentPosition(glm::vec2 p) {
    if (!content_) return;
    glm::vec2 now = content_->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) content_->setAnchoredPosition(p);
}

// Pressing stops content that is still coasting, even if no drag follows.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) {
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::onBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    glm::vec2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(viewRect(), data.position, nullptr, local))
        return;
    pointerStart_ = local;
    contentStart_ = contentPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    glm::vec2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(viewRect(), data.position, nullptr, local))
        return;
    // Worked out from the drag's start rather than added up per event, so the resistance at an
    // edge does not accumulate.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    glm::vec2 offset = offsetFor(position - contentPosition());
    // This puts the content exactly on the edge. Elastic movement then lets part of the pull back
    // out: 30 past the edge of a view of 500 shows as about 16.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds b = bounds();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= rubberDelta(offset[a], b.view.size()[a]);
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::onScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    glm::vec2 delta = data.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what lies above: the content moves down
    if (vertical && !horizontal) {
        // With a single scrolling axis the stronger wheel direction drives it, so a sideways wheel
        // also moves a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    glm::vec2 position = contentPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += offsetFor(position - contentPosition());
    setContentPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
    // Movement while disabled must not count as velocity or as a change in the first frame
    // afterwards.
    hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    float dt = Time::unscaledDeltaTime();
    // The velocity measurement below divides by dt.
    if (dt <= 0) return;
    glm::vec2 offset = offsetFor(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 pos = contentPosition();
        const bool axes[2] = {horizontal, vertical};
        for (int a = 0; a < 2; ++a) {
            if (!axes[a]) {
                velocity_[a] = 0;
                continue;
            }
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                // The target is the edge itself, and elasticity is the smoothing time. Speeds
                // below 1 unit per second are dropped so that the motion ends.
                pos[a] = smoothDamp(pos[a], pos[a] + offset[a], speed, elasticity, dt);
                velocity_[a] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // decelerationRate is the share of velocity left after one second; raising it to
                // dt makes the slowdown independent of the frame rate.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                pos[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos += offsetFor(pos - contentPosition());
        setContentPosition(pos);
    }
    glm::vec2 now = contentPosition();
    if (dragging_ && inertia && hasPrevious_) {
        glm::vec2 measured = (now - previousPosition_) / dt;
        // Blends towards the measured speed, 20% for a frame of 0.02 s, so one uneven frame does
        // not decide the throw. The cap stops frames over 0.1 s from overshooting.
        velocity_ = velocity_ + (measured - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    // Compares whole frames, so content moved by other code is reported too.
    if (hasPrevious_ && now != previousPosition_)
        onValueChanged.invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
    // Stores the position read before the listeners ran; if one of them moves the content, the
    // next frame reports it.
    previousPosition_ = now;
    hasPrevious_ = true;
}

}  // namespace engine::ui
