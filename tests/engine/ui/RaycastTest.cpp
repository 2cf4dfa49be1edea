/*
 * Checks which object a touch at a given point hits, with the topmost one winning. The tests stack
 * images and then change sibling order, canvas sorting, groups, filters or masks, asking again
 * after each change without running a frame in between. The last two ask per finger whether a
 * pointer is over the interface, and these do need touches and frames.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

using namespace uitest;

// Lets touches through inside a hole rectangle, catches them elsewhere (like a guide mask).
class HoleFilter : public ComponentBase<HoleFilter>, public ICanvasRaycastFilter {
  public:
    Rect hole;
    // Valid means that the object catches the touch, so the test on the hole is inverted. The
    // camera is not needed, as the hole is given in the same coordinates as the point.
    bool isRaycastLocationValid(glm::vec2 p, const Camera*) const override { return !hole.contains(p); }
};

class RaycastTest : public UiTest {
  protected:
    // Turns a miss into "none", so hits and misses can be compared in the same way.
    const char* nameAt(glm::vec2 p) {
        SceneObject* o = topHit(p);
        return o ? o->name().c_str() : "none";
    }
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenLieOnTop) {
    // Back covers 100 to 300 on both axes, Front 200 to 300 and Child 100 to 140. At (260, 260)
    // Back and Front overlap, at (110, 110) Back and Child.
    Image* back = imageBox("Back", {200, 200}, {200, 200});
    imageBox("Front", {250, 250}, {100, 100});
    imageBox("Child", {20, 20}, {40, 40}, back->rectTransform());
    EXPECT_STREQ(nameAt({260, 260}), "Front");
    EXPECT_STREQ(nameAt({110, 110}), "Child");  // inside Back's lower-left corner
    EXPECT_STREQ(nameAt({150, 250}), "Back");
    EXPECT_STREQ(nameAt({500, 500}), "none");

    // Returns all hits at the point, topmost first, so Back comes second behind Front.
    auto all = events->raycastAll({260, 260});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].gameObject->name(), "Back");

    back->rectTransform()->setAsLastSibling();
    EXPECT_STREQ(nameAt({260, 260}), "Back");
}

TEST_F(RaycastTest, CanvasesSortByOrderAndNestedOverrides) {
    SceneObject* otherRoot = createUiObject("Overlay");
    Canvas* overlay = otherRoot->addComponent<Canvas>();
    RectTransform* overlayRect = overlay->rectTransform();
    imageBox("OverlayImage", {100, 100}, {100, 100}, overlayRect);
    Image* base = imageBox("BaseImage", {100, 100}, {100, 100});

    // Same order: the canvas enabled later is on top.
    EXPECT_STREQ(nameAt({100, 100}), "OverlayImage");
    overlay->setSortingOrder(-1);
    EXPECT_STREQ(nameAt({100, 100}), "BaseImage");

    // A nested canvas that overrides sorting lifts its subtree above the overlay's layer.
    Canvas* nested = base->gameObject()->addComponent<Canvas>();
    nested->setOverrideSorting(true);
    // The nested canvas now sorts by its own number: -5 puts the base image below the overlay at
    // -1, and 5 later lifts it over the overlay at 3.
    nested->setSortingOrder(-5);
    EXPECT_STREQ(nameAt({100, 100}), "OverlayImage");
    nested->setSortingOrder(5);
    overlay->setSortingOrder(3);
    EXPECT_STREQ(nameAt({100, 100}), "BaseImage");
}

TEST_F(RaycastTest, WhatDoesNotTakeTouchesIsPassedOver) {
    imageBox("Below", {100, 100}, {100, 100});
    Image* above = imageBox("Above", {100, 100}, {100, 100});

    struct Case {
        const char* name;
        // Plain function pointers are enough, since the lambdas capture nothing. Each change has
        // its undo, so one image can serve all cases.
        void (*change)(Image*);
        void (*undo)(Image*);
    };
    const Case cases[] = {
        {"touch flag off", [](Image* i) { i->setRaycastTarget(false); },
         [](Image* i) { i->setRaycastTarget(true); }},
        {"component disabled", [](Image* i) { i->setEnabled(false); }, [](Image* i) { i->setEnabled(true); }},
        {"object inactive", [](Image* i) { i->gameObject()->setActive(false); },
         [](Image* i) { i->gameObject()->setActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked before each change, so it also proves that the undo of the previous case worked.
        EXPECT_STREQ(nameAt({100, 100}), "Above");
        c.change(above);
        EXPECT_STREQ(nameAt({100, 100}), "Below");
        c.undo(above);
    }
    // Invisible still catches touches: a clear image is a common touch blocker.
    above->setAlpha(0);
    EXPECT_STREQ(nameAt({100, 100}), "Above");
}

TEST_F(RaycastTest, CanvasGroupsBlockOrPassTheirSubtree) {
    imageBox("Below", {100, 100}, {200, 200});
    // The panel has no image and cannot be hit itself; with its group not blocking, touches fall
    // through to Below.
    RectTransform* panel = box("Panel", {100, 100}, {200, 200});
    imageBox("Button", {100, 100}, {50, 50}, panel);
    CanvasGroup* group = panel->gameObject()->addComponent<CanvasGroup>();

    EXPECT_STREQ(nameAt({100, 100}), "Button");
    group->setBlocksRaycasts(false);
    EXPECT_STREQ(nameAt({100, 100}), "Below");

    // A group below that ignores its parents takes touches again.
    SceneObject* button = panel->find("Button")->gameObject();
    CanvasGroup* own = button->addComponent<CanvasGroup>();
    // The walk up through the groups stops here, so the panel's setting no longer reaches the
    // button. Once the flag is off again, the button's own group is not enough: a parent that does
    // not block wins.
    own->setIgnoreParentGroups(true);
    EXPECT_STREQ(nameAt({100, 100}), "Button");
    own->setIgnoreParentGroups(false);
    EXPECT_STREQ(nameAt({100, 100}), "Below");
    group->setEnabled(false);  // a disabled group has no say
    EXPECT_STREQ(nameAt({100, 100}), "Button");
}

TEST_F(RaycastTest, RaycastFilterDecidesPerPoint) {
    imageBox("Target", {100, 100}, {40, 40});
    // Created after Target and large enough to cover it, so without the filter it would take each
    // touch here.
    Image* mask = imageBox("Mask", {375, 667}, {750, 1334});
    HoleFilter* filter = mask->gameObject()->addComponent<HoleFilter>();
    // Spans 80 to 120 on both axes, so (100, 100) is inside and (130, 100) is 10 beyond its right
    // edge.
    filter->hole = {80, 80, 40, 40};

    EXPECT_STREQ(nameAt({100, 100}), "Target");  // inside the hole: through to the target
    EXPECT_STREQ(nameAt({300, 300}), "Mask");    // outside: caught
    EXPECT_STREQ(nameAt({130, 100}), "Mask");    // just beside the hole

    // A disabled filter is no longer asked, so the mask catches touches where the hole was too.
    filter->setEnabled(false);
    EXPECT_STREQ(nameAt({100, 100}), "Mask");
}

TEST_F(RaycastTest, FilterAboveAppliesToChildrenUntilAnOverridingCanvas) {
    RectTransform* panel = box("Panel", {200, 200}, {200, 200});
    panel->gameObject()->addComponent<HoleFilter>()->hole = {0, 0, 750, 1334};  // lets everything through
    Image* child = imageBox("Child", {100, 100}, {50, 50}, panel);
    EXPECT_STREQ(nameAt({200, 200}), "none");
    // Filters are looked for on the object and up through its parents, but a canvas with its own
    // sorting ends that search, so the panel's filter loses its say over the child.
    child->gameObject()->addComponent<Canvas>()->setOverrideSorting(true);
    EXPECT_STREQ(nameAt({200, 200}), "Child");
}

TEST_F(RaycastTest, MasksClipTouchesToTheirRectangle) {
    RectTransform* view = box("View", {100, 100}, {100, 100});
    view->gameObject()->addComponent<RectMask2D>();
    // Spans x from -50 to 250 in world terms, while the view shows only 50 to 150. (120, 100) is
    // inside both; (200, 100) is on the image but outside the view.
    imageBox("Content", {50, 50}, {300, 40}, view);  // sticks out left and right
    EXPECT_STREQ(nameAt({120, 100}), "Content");
    EXPECT_STREQ(nameAt({200, 100}), "none");
}

TEST_F(RaycastTest, DisabledCanvasHidesItsSubtree) {
    RectTransform* panel = box("Panel", {100, 100}, {100, 100});
    Canvas* nested = panel->gameObject()->addComponent<Canvas>();
    imageBox("Inside", {50, 50}, {50, 50}, panel);
    EXPECT_STREQ(nameAt({100, 100}), "Inside");
    // Disabling the canvas is enough to take the image below it out of the hit test, although the
    // image itself stays enabled.
    nested->setEnabled(false);
    EXPECT_STREQ(nameAt({100, 100}), "none");
}

TEST_F(RaycastTest, PointerOverInterfaceIsPerFinger) {
    imageBox("Button", {100, 100}, {50, 50});
    // No touch has happened yet, so there is no pointer to be over anything.
    EXPECT_FALSE(events->isPointerOverGameObject(0));
    Input::pushTouch(0, RawTouch::Down, {100, 100});
    Input::pushTouch(1, RawTouch::Down, {500, 500});
    frames(1);
    EXPECT_TRUE(events->isPointerOverGameObject(0));
    EXPECT_FALSE(events->isPointerOverGameObject(1));
    // A finger that never touched gives false, not an error.
    EXPECT_FALSE(events->isPointerOverGameObject(7));
    up({100, 100}, 0);
    frames(1);
    EXPECT_FALSE(events->isPointerOverGameObject(0));
}

TEST_F(RaycastTest, PointerOverHoldsBeforeTheEventSystemRuns) {
    // A component updated before the event system this frame still gets the right answer.
    struct Probe : ComponentBase<Probe> {
        EventSystem* es = nullptr;
        // -1 means that the probe never asked, which keeps that apart from a wrong answer of 0.
        int over = -1;
        void Update() override {
            // Asks only while a touch exists, so the frames without one do not overwrite the
            // answer.
            if (Input::touchCount() > 0) over = es->isPointerOverGameObject(0) ? 1 : 0;
        }
    };
    imageBox("Button", {100, 100}, {50, 50});
    // Switched off and on around the creation of the probe, to move the event system behind it in
    // the update order. The probe then asks before the system has handled the new touch, so the
    // answer cannot rest on that frame's event processing.
    events->setEnabled(false);
    Probe* probe = SceneObject::create("Probe")->addComponent<Probe>();
    events->setEnabled(true);  // now updated after the probe
    probe->es = events;
    down({100, 100});
    EXPECT_EQ(probe->over, 1);
}

}  // namespace
