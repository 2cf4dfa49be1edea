#pragma once
// A view onto a larger content rectangle that the finger drags, horizontally, vertically or both.
// The normalized position is 0 with the content's left (bottom) edge at the view's left (bottom)
// edge and 1 with its right (top) edge at the view's right (top) edge. Released, the content glides
// on with the drag's speed (inertia), slowing by `decelerationRate` per second, and an elastic view
// pulls content dragged past its edges back in `elasticity` seconds; a clamped one never lets it
// out. The content is expected to be a child of the view (the viewport) without rotation.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public ComponentBase<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    UiEvent<glm::vec2> onValueChanged;  // the normalized position

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* c) { content_ = c; }
    // Null: the scroll rect's own rectangle is the view.
    RectTransform* viewport() const { return viewport_.get(); }
    void setViewport(RectTransform* v) { viewport_ = v; }

    glm::vec2 velocity() const { return velocity_; }
    void setVelocity(glm::vec2 v) { velocity_ = v; }
    bool isDragging() const { return dragging_; }
    void stopMovement() { velocity_ = glm::vec2(0.0f); }

    float horizontalNormalizedPosition() const { return normalizedPosition(0); }
    void setHorizontalNormalizedPosition(float v) { setNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const { return normalizedPosition(1); }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition(v, 1); }

    void onInitializePotentialDrag(PointerEventData& data) override;
    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;
    void onScroll(PointerEventData& data) override;

    void LateUpdate() override;
    void OnDisable() override;
    void remapReferences(const ObjectRemap& remap) override;

  private:
    struct Bounds {
        Rect view, content;
    };
    RectTransform* viewRect() const;
    Bounds bounds() const;
    float normalizedPosition(int axis) const;
    void setNormalizedPosition(float v, int axis);
    // How far the content must move to be back inside the view's limits.
    glm::vec2 offsetFor(glm::vec2 delta) const;
    glm::vec2 contentPosition() const;
    void setContentPosition(glm::vec2 p);

    Ref<RectTransform> content_, viewport_;
    glm::vec2 velocity_{0.0f};
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool dragging_ = false;
    bool hasPrevious_ = false;
};

}  // namespace engine::ui
