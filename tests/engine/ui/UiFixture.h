/*
 * Builds the small scene interface tests start from and drives it with touches as a player would.
 * Boxes are placed by their centre, touches are pushed into Input, and a frame runs after each
 * push so that the event system has dealt with it before the test looks. Box building and hit
 * testing rely on the canvas and event system that SetUp creates. Recorders added to the boxes
 * append to one log, so a test can check the order of events across several objects.
 */
#pragma once
// A fresh engine with a 750 × 1334 screen (canvas scale 1, so canvas units are pixels), a root
// canvas with a scaler, an event system, and helpers to build rectangles and to touch the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"
#include "tests/support/EngineFixture.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

class UiTest : public bftest::EngineTest {
  protected:
    // The screen size is set before the canvas and its scaler are created, so both start from 750
    // × 1334.
    void SetUp() override {
        EngineTest::SetUp();
        // The result is dropped: the call is made so that the input system exists before any touch
        // is pushed.
        InputSystem::get();
        Screen::setSize(750, 1334);
        SceneObject* root = createUiObject("Canvas");
        canvas = root->addComponent<Canvas>();
        root->addComponent<CanvasScaler>();
        events = SceneObject::create("EventSystem")->addComponent<EventSystem>();
    }

    RectTransform* canvasRect() const { return canvas->rectTransform(); }

    // A rectangle of `size` centred at `centre` (canvas pixels from the lower-left) under `parent`.
    RectTransform* box(const std::string& name, glm::vec2 centre, glm::vec2 size,
                       RectTransform* parent = nullptr) {
        // Without a parent the box hangs directly on the canvas.
        RectTransform* p = parent ? parent : canvasRect();
        SceneObject* o = createUiObject(name, p);
        RectTransform* rt = RectTransform::of(o);
        // Anchored at the parent's lower-left corner, so the centre is measured from there.
        rt->setAnchors({0, 0}, {0, 0});
        // With both anchors on one point nothing stretches, so the size delta is the full size:
        // {50, 50} centred at {100, 100} covers 75 to 125 on both axes.
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(centre);
        return rt;
    }
    Image* imageBox(const std::string& name, glm::vec2 centre, glm::vec2 size,
                    RectTransform* parent = nullptr) {
        return box(name, centre, size, parent)->gameObject()->addComponent<Image>();
    }

    // touches
    void down(glm::vec2 p, int finger = 0) {
        // The push alone does not reach the handlers; the frame after it does the work, so pushing
        // without a frame leaves the test looking at the old state.
        Input::pushTouch(finger, RawTouch::Down, p);
        frames(1);
    }
    void move(glm::vec2 p, int finger = 0) {
        Input::pushTouch(finger, RawTouch::Move, p);
        frames(1);
    }
    void up(glm::vec2 p, int finger = 0) {
        Input::pushTouch(finger, RawTouch::Up, p);
        frames(1);
    }
    // Press and release fall in two separate frames, so a tap moves time on by two frames.
    void tap(glm::vec2 p, int finger = 0) {
        down(p, finger);
        up(p, finger);
    }
    // Takes the first hit as the topmost object and gives null when nothing lies under the point.
    // The pointer does not keep the object alive.
    SceneObject* topHit(glm::vec2 p) const {
        auto hits = events->raycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    }

    // Null until SetUp has run; the components belong to the scene, not to the fixture.
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

// Writes every event it receives, with its object's name, into a shared log.
class EventRecorder : public ComponentBase<EventRecorder>,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IInitializePotentialDragHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IDropHandler,
                      public IScrollHandler,
                      public ISelectHandler,
                      public IDeselectHandler,
                      public ISubmitHandler,
                      public ICancelHandler,
                      public IMoveHandler {
  public:
    // With a null log the recorder still takes part in event handling but writes nothing.
    explicit EventRecorder(std::vector<std::string>* log = nullptr) : log_(log) {}
    void onPointerEnter(PointerEventData&) override { write("enter"); }
    void onPointerExit(PointerEventData&) override { write("exit"); }
    void onPointerDown(PointerEventData&) override { write("down"); }
    void onPointerUp(PointerEventData&) override { write("up"); }
    void onPointerClick(PointerEventData&) override { write("click"); }
    void onInitializePotentialDrag(PointerEventData&) override { write("potential"); }
    void onBeginDrag(PointerEventData&) override { write("begin"); }
    void onDrag(PointerEventData&) override { write("drag"); }
    void onEndDrag(PointerEventData&) override { write("end"); }
    void onDrop(PointerEventData&) override { write("drop"); }
    void onScroll(PointerEventData&) override { write("scroll"); }
    void onSelect(BaseEventData&) override { write("select"); }
    void onDeselect(BaseEventData&) override { write("deselect"); }
    void onSubmit(BaseEventData&) override { write("submit"); }
    void onCancel(BaseEventData&) override { write("cancel"); }
    void onMove(AxisEventData&) override { write("move"); }

  private:
    // An object named "A" that is pressed adds "A:down". The name is read at the time of the
    // event, so a later rename shows only in later entries.
    void write(const char* what) {
        if (log_) log_->push_back(gameObject()->name() + ":" + what);
    }
    // Not owned, so the vector has to outlive the recorder.
    std::vector<std::string>* log_;
};

}  // namespace uitest
