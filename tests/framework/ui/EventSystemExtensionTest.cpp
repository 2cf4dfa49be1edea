/*
 * Checks which UI elements lie under a point, under a simulated finger, and in what order they are
 * hit once a canvas changes their sorting. The elements are placed at fixed positions through the
 * touch fixture, so each expected hit follows from their centres and sizes. After building or
 * re-sorting elements, the tests run a frame before they ask for hits.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "framework/extension/SceneObjectExtension.h"
#include "framework/ui/EventSystemExtension.h"
#include "tests/framework/ui/TouchFixture.h"

namespace {

using BaseFramework::UI::EventSystemExtension;

class EventSystemExtensionTest : public uifw::TouchTest {};

// At a point: any element hit, or one named element among the hits (also one under another).
TEST_F(EventSystemExtensionTest, APointIsOverTheElementsItHits) {
    // Sizes are centred on the position: the panel covers 100 to 300 on both axes, the button 170
    // to 230. So (280, 280) hits the panel only, and (200, 200) hits both.
    engine::ui::Image* panel = element("Panel", {200, 200}, {200, 200});
    engine::ui::Image* button = element("Button", {200, 200}, {60, 60});
    engine::ui::Image* far = element("Far", {600, 1000});
    engine::ui::EventSystem* system = engine::ui::EventSystem::current();
    frames(1);
    struct Case {
        glm::vec2 point;
        // Null asks whether anything at all is hit at the point.
        const engine::SceneObject* object;
        bool over;
    };
    const Case cases[] = {
        {{200, 200}, nullptr, true},
        {{200, 200}, button->gameObject(), true},
        {{200, 200}, panel->gameObject(), true},  // under the button, still hit
        {{200, 200}, far->gameObject(), false},
        {{280, 280}, button->gameObject(), false},  // on the panel beside the button
        {{700, 100}, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventSystemExtension::IsPointerOverUIObject(system, c.point, c.object), c.over)
            << c.point.x << "," << c.point.y;
    // A null event system answers false, even at a point where two elements lie.
    EXPECT_FALSE(EventSystemExtension::IsPointerOverUIObject(nullptr, {200, 200}));
}

// Without a point: the first finger, and only while it touches.
TEST_F(EventSystemExtensionTest, ThePointerCountsOnlyWhileItTouches) {
    element("Button", {200, 200}, {60, 60});
    frames(1);
    EXPECT_FALSE(EventSystemExtension::IsPointerOverUIObject()) << "nothing touches";
    down({200, 200});
    EXPECT_TRUE(EventSystemExtension::IsPointerOverUIObject());
    move({600, 600});
    EXPECT_FALSE(EventSystemExtension::IsPointerOverUIObject()) << "the finger left the button";
    upAfter({600, 600}, 0.1f);
    EXPECT_FALSE(EventSystemExtension::IsPointerOverUIObject());
}

// A sorting canvas lifts an element over a later sibling, for drawing and for touches alike.
TEST_F(EventSystemExtensionTest, CanvasSortingLiftsAnElementAndUnsortingPutsItBack) {
    using BaseFramework::ComponentExtension;
    engine::ui::Image* under = element("Under", {300, 300});
    element("Over", {300, 300});
    engine::ui::EventSystem* system = engine::ui::EventSystem::current();
    // The first hit is the topmost one. front() needs a non-empty list, so ask only at points that
    // some element covers.
    auto topAt = [&](glm::vec2 p) { return system->raycastAll(p).front().gameObject->name(); };
    frames(1);
    ASSERT_EQ(topAt({300, 300}), "Over");

    // The call hands back the component it was given, so it can be chained.
    EXPECT_EQ(ComponentExtension::ChangeCanvasSorting(under, "Popup", 5), under);
    auto* canvas = under->gameObject()->getComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 5);
    EXPECT_EQ(canvas->sortingLayerName(), "Popup");
    frames(1);
    EXPECT_EQ(topAt({300, 300}), "Under");

    ComponentExtension::ChangeCanvasSorting(under, "Popup", 7);  // the same canvas again
    // A second call changes the existing canvas instead of adding another, so `canvas` still
    // points at the one in use.
    EXPECT_EQ(under->gameObject()->getComponents<engine::ui::Canvas>().size(), 1u);
    ComponentExtension::ChangeCanvasUnsorting(under);
    // Unsorting only switches the override off. The canvas component stays on the object, and
    // sibling order decides again.
    EXPECT_FALSE(canvas->overrideSorting());
    frames(1);
    EXPECT_EQ(topAt({300, 300}), "Over");
    // A null component is passed through as null.
    EXPECT_EQ(ComponentExtension::ChangeCanvasSorting(nullptr, "Popup", 1), nullptr);
}

}  // namespace
