#pragma once
// Turns this frame's touches and keys into interface events, once per frame in its Update.
//
// Each finger is hit-tested from the topmost graphic down (Canvas.h gives the order); graphics
// that do not take touches, that lie outside their masks, or that a raycast filter or canvas
// group turns away are passed over. Handlers are found by walking up from the object hit
// (ExecuteEvents.h). Per finger:
//  - press: enter (the object hit and its parents), down, selection, the potential drag;
//  - move: exit/enter as the finger crosses objects; once it has moved `pixelDragThreshold`
//    pixels from where it went down, begin drag, then drag on every move. A drag rules out the
//    click; a pressed object that does not take the drag gets its up when the drag begins;
//  - release: up, then click when the finger comes up over the object that took the press and no
//    drag began, else drop on the object under the finger; end drag; exit from everything.
// Keys act on the selected object: Return submits, Escape cancels, the arrows move; the selected
// object gets update-selected every frame.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

class EventSystem : public ComponentBase<EventSystem> {
  public:
    EventSystem() = default;
    EventSystem(const EventSystem& other)
        : ComponentBase(other),
          pixelDragThreshold(other.pixelDragThreshold),
          sendNavigationEvents(other.sendNavigationEvents) {}

    // The event system that is on (the first enabled of several), or null.
    static EventSystem* current();
    // The current one, or a new one on a persistent object named "EventSystem".
    static EventSystem* ensure();

    float pixelDragThreshold = 10.0f;
    bool sendNavigationEvents = true;

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(SceneObject* object, BaseEventData* data = nullptr);

    // Every graphic under the point that takes touches, topmost first.
    std::vector<RaycastResult> raycastAll(glm::vec2 screenPoint) const;
    // Whether the finger is touching the screen over an interface element that takes touches; it
    // tests the finger's current position, so it holds even before this frame's events ran.
    bool isPointerOverGameObject(int fingerId = 0) const;
    // The finger's event data while it touches, else null.
    const PointerEventData* pointerData(int fingerId) const;

    // A scroll wheel or two-finger scroll at a screen point, delivered at once.
    void scroll(glm::vec2 screenPoint, glm::vec2 delta);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void processTouch(const Touch& touch);
    void press(PointerEventData& data, SceneObject* hit);
    void release(PointerEventData& data, SceneObject* hit, bool canceled);
    void drag(PointerEventData& data);
    void hover(PointerEventData& data, SceneObject* hit);
    void processKeys();
    RaycastResult firstHit(glm::vec2 screenPoint) const;

    std::map<int, PointerEventData> pointers_;
    Ref<SceneObject> selected_;
    bool selecting_ = false;
};

}  // namespace engine::ui
