// [framework][ui] Templates carry the framework's interface components with their settings.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/ui/screen/ScreenFit.h"
#include "framework/ui/trigger/LimitDragMoveEventTrigger.h"
#include "framework/ui/trigger/LongPressClickEventTrigger.h"
#include "framework/ui/widget/BetterSlider.h"
#include "framework/ui/widget/ButtonLongPress.h"
#include "framework/ui/widget/ColoredTape.h"
#include "framework/ui/widget/JellyButton.h"
#include "framework/ui/widget/OutlineEx.h"
#include "framework/ui/widget/TwoStatusButton.h"
#include "tests/framework/ui/UiTestBase.h"

namespace {

using namespace uifw;
using namespace BaseFramework::UI;

// Checks settings at the far end of the template path, on live components, so a field that was
// never registered or has the wrong name shows up as a default value.
class UiComponentsTest : public UiFrameworkTest {
  protected:
    // Gives null when the path leads to no object, so callers assert the result before they read a
    // field from it.
    template <class T>
    static T* at(engine::SceneObject* root, const char* path) {
        engine::Transform* t = root->transform()->find(path);
        return t ? t->gameObject()->getComponent<T>() : nullptr;
    }
};

TEST_F(UiComponentsTest, TemplateFieldsReachTheCopies) {
    RegisterUiComponents();  // a second call is harmless
    // The expected values below repeat what the template in the test resources says; a change to
    // one needs the same change in the other.
    engine::SceneObject* root = engine::Templates::instantiate("Widgets/Everything");
    ASSERT_NE(root, nullptr);

    auto* drag = root->getComponent<LimitDragMoveEventTrigger>();
    ASSERT_NE(drag, nullptr);
    EXPECT_FALSE(drag->enableDragMove());
    EXPECT_TRUE(drag->freezeX);
    // Comparing whole vectors checks length and order as well, so a single barrier must stay a
    // single entry.
    EXPECT_EQ(drag->barrierX, (std::vector<float>{0, 10}));
    EXPECT_EQ(drag->barrierY, (std::vector<float>{-5}));
    EXPECT_FALSE(drag->isLocalBarrier);

    auto* fit = root->getComponent<ScreenFit>();
    ASSERT_NE(fit, nullptr);
    EXPECT_FALSE(fit->autoMatch);
    EXPECT_EQ(fit->fitType, ScreenFit::FitType::HeightSize);

    auto* hold = at<LongPressClickEventTrigger>(root, "Hold");
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->longPress.pressTriggerTime, 1.5f);
    EXPECT_EQ(hold->multClick._needClickCount, 5);
    EXPECT_EQ(hold->multClick._maxClickDeltaTime, 4);

    auto* repeat = at<ButtonLongPress>(root, "Repeat");
    ASSERT_NE(repeat, nullptr);
    // Exact comparison works for 0.3 only if the setting is rounded to the same float as the
    // literal, so a field read with less precision would fail here.
    EXPECT_EQ(repeat->holdTime, 0.3f);
    EXPECT_TRUE(repeat->isRepeat);
    EXPECT_FALSE(repeat->acc);

    auto* jelly = at<JellyButton>(root, "Jelly");
    ASSERT_NE(jelly, nullptr);
    EXPECT_EQ(jelly->shrink, 0.7f);
    EXPECT_EQ(jelly->expand, 1.2f);

    auto* tape = at<ColoredTape>(root, "Tape");
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->tapeDirection, ColoredTape::DrawDirection::Horizontal);
    // The count is asserted first because the next line indexes the second colour.
    ASSERT_EQ(tape->colors.size(), 2u);
    EXPECT_EQ(tape->colors[1], glm::vec4(0, 0, 1, 1));

    auto* outline = at<OutlineEx>(root, "Label");
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->OutlineWidth, 2);
    EXPECT_EQ(outline->OutlineColor, glm::vec4(0, 0, 0, 1));

    auto* slider = at<BetterSlider>(root, "Slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minThreshold, 0.05f);

    // Marker carries two components, which shows that one object can hold several of them from a
    // template.
    EXPECT_NE(at<ScreenFitSpecific>(root, "Marker"), nullptr);
    auto* toggle = at<TwoStatusButton>(root, "Marker");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isActive);
}

TEST_F(UiComponentsTest, DialogSettingsComeFromTheTemplate) {
    // Opening by type yields the dialog with its template's fields already set. KeptDialog adds no
    // fields of its own; these come from the dialog fields that RegisterTestDialogs defines for
    // each class.
    auto* kept = DialogManager::Open<KeptDialog>(0);
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->isDestroyOnClose);
    EXPECT_TRUE(kept->isCloseByBack);
    // the rest keep their defaults
    EXPECT_TRUE(kept->isPlayOpenSound);
    // Animation is off by default while sound is on, so a template has to ask for the animation.
    // The durations are set either way.
    EXPECT_FALSE(kept->isPlayOpenAnimation);
    EXPECT_FLOAT_EQ(kept->openAniDuration, 0.5f);
    EXPECT_FLOAT_EQ(kept->closeAniDuration, 0.25f);
}

}  // namespace
