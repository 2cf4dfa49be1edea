// [screens][mask] The guide mask's projections, its touch filter by focus type, the hole over an
// interface button that lets only taps on the button through, and the finger's endless bob.

#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/GuideDialog.h"
#include "screens/GuideMask.h"
#include "screens/MainDialog.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using BaseFramework::UI::DialogManager;

// Opens the main dialog with the guide dialog above it, aims the mask at the back button through
// FoucsOn and checks what the mask lets through. The filter is asked directly through
// isRaycastLocationValid, where true means the mask catches the touch and false means the touch
// passes, and it is also tried with real taps. A tap that reaches the back button raises the
// fixture's `portals`, and the back and bag buttons serve as the points inside and outside the
// hole.
class GuideMaskTest : public bftest::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        PlayerData::counterInfo().locationSceneLv = 1;
        // At step 6 the tutorial has no action left, so no step of its own re-aims the mask during
        // a test.
        PlayerData::counterInfo().guideStep = 6;
        // The order matters: the main dialog owns the buttons aimed at, and the guide must lie
        // above it to catch their touches. A frame after each lets it settle before its parts are
        // used.
        main = DialogManager::Open<MainDialog>(0);
        step(1);
        guide = DialogManager::Open<GuideDialog>(GuideDialog::kLayer);
        step(1);
        mask = guide->mask.get();
    }
    // The 400 is passed on to the mask's material, where it shows up as the z of "_Origin".
    void aim(int type) { guide->FoucsOn(main->btnBack->transform(), type, true, 400.0f); }
    glm::vec2 inside() const {
        return ScreenCentre(engine::ui::RectTransform::of(main->btnBack->gameObject()));
    }
    glm::vec2 outside() const {
        return ScreenCentre(engine::ui::RectTransform::of(main->btnBag->gameObject()));
    }

    MainDialog* main = nullptr;
    GuideDialog* guide = nullptr;
    GuideMask* mask = nullptr;
};

TEST_F(GuideMaskTest, ProjectionsOnATallPhone) {
    glm::vec2 screen(1080, 1920), ref(750, 1334);
    // AnchoredFromScreen scales the distance from the centre to the reference size, so the corner
    // gives (1080 - 540) / 1080 * 750 = 375. CenterFromScreen only moves the origin and keeps
    // pixels, giving 540.
    EXPECT_EQ(GuideMask::AnchoredFromScreen({540, 960}, screen, ref), glm::vec2(0, 0));
    EXPECT_EQ(GuideMask::CenterFromScreen({540, 960}, screen), glm::vec2(0, 0));
    EXPECT_EQ(GuideMask::AnchoredFromScreen({1080, 1920}, screen, ref), glm::vec2(375, 667));
    EXPECT_EQ(GuideMask::CenterFromScreen({1080, 1920}, screen), glm::vec2(540, 960));
    // odd sizes: the half is taken as a whole number
    EXPECT_EQ(GuideMask::CenterFromScreen({541, 961}, {1081, 1921}), glm::vec2(1, 1));
}

TEST_F(GuideMaskTest, TheTouchFilterByFocusType) {
    struct Case {
        int type;
        bool insideCaught, outsideCaught, finger;
    };
    // Types 0, 2, 6 and 9 open a hole over the target, 1 and 3 catch everything, and 4 and 5 let
    // everything through. The finger goes with 2, 4 and 6. Each case aims the same mask again, so
    // nothing may linger from the type before.
    for (Case c : {Case{0, false, true, false}, Case{1, true, true, false}, Case{2, false, true, true},
                   Case{3, true, true, false}, Case{4, false, false, true}, Case{5, false, false, false},
                   Case{6, false, true, true}, Case{9, false, true, false}}) {
        aim(c.type);
        EXPECT_EQ(mask->isRaycastLocationValid(inside(), nullptr), c.insideCaught) << "type " << c.type;
        EXPECT_EQ(mask->isRaycastLocationValid(outside(), nullptr), c.outsideCaught) << "type " << c.type;
        EXPECT_EQ(mask->finger->gameObject()->activeSelf(), c.finger) << "type " << c.type;
        bool dim = c.type == 1 || c.type == 6;
        EXPECT_EQ(mask->mat->getColor("_Color"), dim ? mask->black : mask->white) << "type " << c.type;
    }
    // a hole test without a target catches everything
    guide->FoucsOn(nullptr, 0, true, 400.0f);
    EXPECT_TRUE(mask->isRaycastLocationValid(inside(), nullptr));
}

TEST_F(GuideMaskTest, OnlyATapOnTheButtonGetsThroughTheHole) {
    aim(6);
    step(1);
    glm::vec4 origin = mask->mat->getVector("_Origin");
    // The hole is measured in pixels from the screen centre, with the half size rounded down as in
    // CenterFromScreen.
    glm::vec2 centre =
        inside() - glm::floor(glm::vec2(engine::Screen::width(), engine::Screen::height()) / 2.0f);
    EXPECT_NEAR(origin.x, centre.x, 1.0f);
    EXPECT_NEAR(origin.y, centre.y, 1.0f);
    EXPECT_FLOAT_EQ(origin.z, 400.0f);

    tapAt(outside());  // the bag button lies under the dim part
    // The panel still being open is the sign that the tap did not reach the bag button.
    EXPECT_TRUE(main->detailPanel->gameObject()->activeSelf());
    seconds(0.2);
    tapAt(inside());
    EXPECT_EQ(portals, 1);
}

TEST_F(GuideMaskTest, TheHoleAndTheTapFollowTheButtonOnEveryScreenShape) {
    const glm::ivec2 screens[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}, {450, 800}};
    int taps = 0;
    for (glm::ivec2 size : screens) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        engine::Screen::setSize(size.x, size.y);
        // A frame after the resize lets the layout move the button before the mask is aimed at it.
        step(1);
        aim(6);
        glm::vec2 screen(size);
        glm::vec4 origin = mask->mat->getVector("_Origin");
        glm::vec2 centre = inside() - glm::floor(screen / 2.0f);
        EXPECT_NEAR(origin.x, centre.x, 1.0f);
        EXPECT_NEAR(origin.y, centre.y, 1.0f);
        glm::vec2 anchored = mask->GetAnchoredPos(main->btnBack->transform());
        // The offset from the centre as a fraction of the screen, scaled to the mask's own size.
        // This must hold for wide and tall shapes alike.
        glm::vec2 expected = mask->uisize * (inside() - screen * 0.5f) / screen;
        EXPECT_NEAR(anchored.x, expected.x, 1.0f);
        EXPECT_NEAR(anchored.y, expected.y, 1.0f);
        EXPECT_FALSE(mask->isRaycastLocationValid(inside(), nullptr));
        EXPECT_TRUE(mask->isRaycastLocationValid(outside(), nullptr));
        tapAt(inside());
        // `portals` keeps counting across the sizes, so each one must add exactly one tap.
        EXPECT_EQ(portals, ++taps);
        seconds(0.5);
    }
}

TEST_F(GuideMaskTest, TheFingerBobsAboveTheTargetUntilReaimed) {
    aim(6);
    glm::vec2 a = mask->GetAnchoredPos(main->btnBack->transform());
    // The finger starts 200 above the target, reaches 100 after 0.4 s and is back at 200 after 0.8
    // s. The later checks allow 2 units because the tween moves in whole frames.
    EXPECT_NEAR(mask->finger->anchoredPosition().y, a.y + 200.0f, 1e-3);
    seconds(0.4);
    EXPECT_NEAR(mask->finger->anchoredPosition().y, a.y + 100.0f, 2.0f);
    seconds(0.4);
    EXPECT_NEAR(mask->finger->anchoredPosition().y, a.y + 200.0f, 2.0f);
    seconds(0.2);
    float between = mask->finger->anchoredPosition().y;
    // 1.0 s in, the finger is halfway down its second swing. A bob that ended after one round
    // would still stand at 200.
    EXPECT_GT(between, a.y + 110.0f);
    EXPECT_LT(between, a.y + 190.0f);

    aim(3);  // no finger: its tween stops where it is
    float stopped = mask->finger->anchoredPosition().y;
    seconds(0.3);
    // The finger is hidden as well, so only its position shows whether the old tween is still
    // running.
    EXPECT_FLOAT_EQ(mask->finger->anchoredPosition().y, stopped);
    EXPECT_FALSE(mask->finger->gameObject()->activeSelf());
}

TEST_F(GuideMaskTest, TypeSevenHidesTheMask) {
    aim(6);
    EXPECT_TRUE(mask->gameObject()->activeSelf());
    // Needs no target. Hiding the mask has to take the finger along, although the finger was on
    // for type 6.
    guide->FoucsOn(nullptr, 7, false, 400.0f);
    EXPECT_FALSE(mask->gameObject()->activeSelf());
    EXPECT_FALSE(mask->finger->gameObject()->activeSelf());
}

}  // namespace
