/*
 * Checks a slider's value rules, the rectangles that display the value, and the presses and drags
 * that set it. A value passes through the range and the whole-number setting, then shows up in the
 * anchors of the fill and in the place of the handle, and listeners hear of it if it changed. The
 * fixture collects those reports in a vector.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

namespace {

using namespace uitest;

// A 200 × 20 slider at (100..300, 90..110) with a fill and a handle spanning its width.
class SliderTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RectTransform* rt = box("Slider", {200, 100}, {200, 20});
        rt->gameObject()->addComponent<Image>();
        slider = rt->gameObject()->addComponent<Slider>();
        fill = RectTransform::of(createUiObject("Fill", rt));
        // With no size of its own, the fill is exactly as large as the anchor span the slider
        // gives it.
        fill->setSizeDelta({0, 0});
        fill->gameObject()->addComponent<Image>();
        RectTransform* area = RectTransform::of(createUiObject("HandleArea", rt));
        // The handle's parent covers the whole slider, so the handle's centre can travel the full
        // 100 to 300.
        area->setAnchors({0, 0}, {1, 1});
        area->setSizeDelta({0, 0});

        handle = RectTransform::of(createUiObject("Handle", area));
        handle->setSizeDelta({10, 20});
        slider->setFillRect(fill);
        slider->setHandleRect(handle);
        // Added last, so nothing that happens while the slider is wired up lands in reports.
        slider->onValueChanged.addListener([this](float v) { reports.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> reports;
};

TEST_F(SliderTest, ValuesStayInRangeAndReportChangesOnly) {
    struct Case {
        float set, shown;
    };
    // Five calls but four reports: the repeated 0.5 changes nothing, while 2 and -1 are reported
    // as the clamped 1 and 0.
    const Case cases[] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {2, 1}, {-1, 0}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        slider->setValue(c.set);
        EXPECT_EQ(slider->value(), c.shown);
    }
    EXPECT_EQ(reports, (std::vector<float>{0.5f, 1, 0, 0.25f}));
    slider->setValueWithoutNotify(0.75f);
    EXPECT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(reports.size(), 4u);
}

TEST_F(SliderTest, WholeNumbersAndRange) {
    slider->setMinValue(0);
    // The range has to be widened before the value is set, since 3.4 would otherwise be clamped to
    // the old maximum of 1.
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    slider->setValue(3.4f);
    EXPECT_EQ(slider->value(), 3);
    EXPECT_NEAR(slider->normalizedValue(), 0.3f, 1e-6f);
    slider->setMaxValue(2);  // the value follows the narrower range
    EXPECT_EQ(slider->value(), 2);
    slider->setMinValue(2);
    EXPECT_EQ(slider->normalizedValue(), 0);  // an empty range never divides by zero
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->setValue(0.25f);
    EXPECT_EQ(fill->anchorMin().x, 0);
    EXPECT_EQ(fill->anchorMax().x, 0.25f);
    // A quarter of 200 is 50, and the handle stands at 100 + 50 = 150. Right to left, the fill
    // takes the last quarter and the handle goes to 300 - 50 = 250.
    EXPECT_NEAR(fill->worldRect().width, 50, 1e-3f);
    EXPECT_NEAR(handle->worldRect().center().x, 150, 1e-3f);
    slider->setDirection(SliderDirection::RightToLeft);
    EXPECT_EQ(fill->anchorMin().x, 0.75f);
    EXPECT_EQ(fill->anchorMax().x, 1);
    EXPECT_NEAR(handle->worldRect().center().x, 250, 1e-3f);
}

TEST_F(SliderTest, PressAndDragSetTheValue) {
    // The press alone sets the value: (150 - 100) / 200 = 0.25. Positions past the end, such as
    // 400 below, are clamped.
    down({150, 100});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    move({155, 100});  // no threshold for sliders: the first small move already drags
    EXPECT_NEAR(slider->value(), 0.275f, 1e-5f);
    move({400, 100});
    EXPECT_EQ(slider->value(), 1);
    up({400, 100});
    slider->setInteractable(false);
    // At the left end this press would set 0, so a value still at 1 proves that it was ignored.
    down({100, 100});
    EXPECT_EQ(slider->value(), 1);
}

TEST_F(SliderTest, VerticalSliderFollowsTheFingerUpwards) {
    RectTransform* rt = RectTransform::of(slider->gameObject());
    rt->setSizeDelta({20, 200});  // now spans y 0..200 around its centre at 100
    slider->setDirection(SliderDirection::BottomToTop);
    down({200, 150});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    EXPECT_EQ(fill->anchorMax().y, 0.75f);
    // Released first, so that the next press starts afresh with the new direction. The same point
    // then reads (200 - 150) / 200 = 0.25, from the top.
    up({200, 150});
    slider->setDirection(SliderDirection::TopToBottom);
    down({200, 150});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
}

}  // namespace
