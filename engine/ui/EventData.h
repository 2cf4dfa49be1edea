#pragma once
// What the event system hands to handlers. One PointerEventData lives per finger from its press
// to its release, so handlers can keep comparing what was pressed, hovered and dragged.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class EventSystem;
class Graphic;

struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;
    int depth = 0;  // draw position within its canvas layer; higher is on top
    glm::vec2 screenPosition{0.0f};
    bool valid() const { return gameObject.alive(); }
};

class BaseEventData {
  public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem = nullptr;
    // A handler that marks the event used tells later handlers on the same object to skip it.
    bool used = false;
    void use() { used = true; }
    void reset() { used = false; }
    SceneObject* selectedObject() const;
};

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
  public:
    using BaseEventData::BaseEventData;
    glm::vec2 moveVector{0.0f};
    MoveDirection moveDir = MoveDirection::None;
};

class PointerEventData : public BaseEventData {
  public:
    using BaseEventData::BaseEventData;

    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    double clickTime = 0;  // real time of the last press, seconds
    int clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;

    Ref<SceneObject> pointerEnter;  // the object hovered (deepest)
    Ref<SceneObject> pointerPress;  // the object that took the press (down or click handler)
    Ref<SceneObject> lastPress;
    Ref<SceneObject> rawPointerPress;  // the object hit by the press, handler or not
    Ref<SceneObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<SceneObject>> hovered;  // pointerEnter and the parents that got enter

    bool isPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine::ui
