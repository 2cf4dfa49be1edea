// [framework][ui][screen] Canvas sizes, stretch types and element fitting on real phone shapes.

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "framework/ui/screen/ScreenFit.h"
#include "framework/ui/screen/ScreenSizeManager.h"
#include "tests/framework/ui/UiTestBase.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace uifw;
using namespace BaseFramework::UI;
using engine::Screen;
using engine::ScreenOrientation;

// The screen manager is one shared instance that keeps its first results, so the fixture replaces
// it before and after each test. A test that changes the screen must call screen() first and
// fresh() second, and only then read sizes or build an element with fitted().
class ScreenFitTest : public UiFrameworkTest {
  protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        fresh();
    }
    void TearDown() override {
        // Replaced while the engine fixture is still up, so sizes worked out in this test do not
        // reach the next one.
        fresh();
        UiFrameworkTest::TearDown();
    }
    // A new manager, as at the start of a run.
    static ScreenSizeManager* fresh() {
        // Dispose drops the results held so far; the instance() call after it hands out the
        // manager that will work them out again. Pointers taken before this call should not be
        // used afterwards.
        ScreenSizeManager::instance()->Dispose();
        return ScreenSizeManager::instance();
    }
    static void screen(int w, int h, ScreenOrientation o = ScreenOrientation::Portrait) {
        Screen::setSize(w, h);
        Screen::setOrientation(o);
    }
    // Builds an element of 200 × 100 at scale 2 and returns it already fitted: callers read the
    // factor and the transform without running a frame. The starting scale is not 1, so a factor
    // that replaced the scale instead of multiplying it would show up. `match` counts only with
    // `automatic` false, since automatic fitting may overwrite it.
    ScreenFit* fitted(ScreenFit::FitType type, bool automatic = true, float match = 0.5f) {
        engine::SceneObject* o = engine::ui::createUiObject("Fitted");
        o->setActive(false);  // set up before it wakes, as a template would be
        auto* rt = engine::ui::RectTransform::of(o);
        rt->setSizeDelta({200, 100});
        rt->setLocalScale(glm::vec3(2));
        auto* fit = o->addComponent<ScreenFit>();
        fit->fitType = type;
        fit->autoMatch = automatic;
        fit->matchWidthOrHeight = match;
        // Waking comes last because the fit reads its type, match and starting size at that point;
        // fields set later would miss it.
        o->setActive(true);
        return fit;
    }
};

// The canvas scale is the geometric mean of both side ratios. For 1080 × 2340 that is
// sqrt(1080/750 × 2340/1334) = 1.58932, so the canvas is 1080/1.58932 = 679.54 wide and the width
// factor 679.54/750 = 0.90605. For 1536 × 2048 the scale is 1.77318 and the height decides:
// 1154.99/1334 = 0.86581.
TEST_F(ScreenFitTest, PhoneShapesGiveTheirCanvasAndStretch) {
    struct Case {
        int w, h;
        float e;  // canvas scale
        glm::vec2 canvas;
        StretchType stretch;
        float c;  // auto fitting factor
    };
    // Two screens of the ideal shape at different resolutions, one relatively taller and one
    // relatively wider. The taller one is fitted by width and the wider one by height, the side on
    // which the canvas falls short of the ideal.
    const Case cases[] = {
        {750, 1334, 1.0f, {750, 1334}, StretchType::None, 1.0f},
        {1500, 2668, 2.0f, {750, 1334}, StretchType::None, 1.0f},
        {1080, 2340, 1.58932f, {679.54f, 1472.33f}, StretchType::Width, 0.90605f},
        {1536, 2048, 1.77318f, {866.24f, 1154.99f}, StretchType::Height, 0.86581f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        screen(c.w, c.h);
        // Must follow screen(): the manager would otherwise keep the sizes of the case before.
        ScreenSizeManager* m = fresh();
        glm::vec2 canvas = m->GetCanvasRealSize();
        EXPECT_NEAR(canvas.x, c.canvas.x, 0.01f);
        EXPECT_NEAR(canvas.y, c.canvas.y, 0.01f);
        EXPECT_NEAR(c.w / canvas.x, c.e, 1e-4f);
        // No smaller safe area is set here, so the real canvas and the full canvas are the same.
        EXPECT_EQ(m->GetCanvasSize(), canvas);
        EXPECT_EQ(m->GetStretchType(), c.stretch);
        EXPECT_EQ(m->ShouldFix(), c.stretch != StretchType::None);
        EXPECT_FALSE(m->IsSpecificScreen());
        EXPECT_EQ(m->GetIdealSize(), glm::vec2(750, 1334));
        EXPECT_NEAR(m->GetIdealRatio(), 0.56222f, 1e-5f);
        EXPECT_NEAR(m->GetCanvasRealRatio(), canvas.x / canvas.y, 1e-6f);

        ScreenFit* fit = fitted(ScreenFit::FitType::ChangeScale);
        EXPECT_NEAR(fit->appliedFactor(), c.c, 1e-5f);
        // The starting scale of 2 is multiplied, for example 2 × 0.90605 = 1.8121. z is checked
        // too because ChangeScale works on all three axes.
        EXPECT_NEAR(fit->transform()->localScale().x, 2 * c.c, 1e-4f);
        EXPECT_NEAR(fit->transform()->localScale().z, 2 * c.c, 1e-4f);
        // Automatic matching writes its choice back into the field: 1 for height, 0 for width.
        // With nothing to stretch, the field keeps the 0.5 it was given.
        if (c.stretch != StretchType::None)
            EXPECT_EQ(fit->matchWidthOrHeight, c.stretch == StretchType::Height ? 1.0f : 0.0f);
        else
            EXPECT_EQ(fit->matchWidthOrHeight, 0.5f);  // left alone
        engine::destroy(fit->gameObject());
        frames(1);
    }
}

TEST_F(ScreenFitTest, FitTypesChangeTheirOwnValues) {
    screen(1080, 2340);  // c = 0.90605 by width
    fresh();
    const float c = 0.90605f;
    struct Case {
        ScreenFit::FitType type;
        glm::vec3 scale;
        glm::vec2 size;
    };
    // Every row uses the one factor that the width decided, also the height types: HeightSize
    // turns 100 into 90.605 although the screen is relatively taller. Scale types leave the size
    // alone and size types leave the scale alone.
    const Case cases[] = {
        {ScreenFit::FitType::ChangeScale, {2 * c, 2 * c, 2 * c}, {200, 100}},
        {ScreenFit::FitType::ChangeSize, {2, 2, 2}, {200 * c, 100 * c}},
        {ScreenFit::FitType::WidthScale, {2 * c, 2, 2}, {200, 100}},
        {ScreenFit::FitType::HeightScale, {2, 2 * c, 2}, {200, 100}},
        {ScreenFit::FitType::WidthSize, {2, 2, 2}, {200 * c, 100}},
        {ScreenFit::FitType::HeightSize, {2, 2, 2}, {200, 100 * c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type));
        ScreenFit* fit = fitted(k.type);
        auto* rt = engine::ui::RectTransform::of(fit->gameObject());
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(rt->localScale()[i], k.scale[i], 1e-4f);
        EXPECT_NEAR(rt->size().x, k.size.x, 1e-3f);
        EXPECT_NEAR(rt->size().y, k.size.y, 1e-3f);
        engine::destroy(fit->gameObject());
        frames(1);
    }
}

TEST_F(ScreenFitTest, FixedMatchBlendsBothSides) {
    screen(1080, 2340);
    fresh();
    ScreenFit* fit = fitted(ScreenFit::FitType::ChangeScale, false, 1.0f);
    // With automatic matching off, a match of 1 takes the height side alone: 1472.33/1334 is about
    // 1.1037. Automatic matching would have chosen the width here and shrunk the element to 0.906,
    // so the result also shows that the given match was used.
    EXPECT_NEAR(fit->appliedFactor(), 1472.33f / 1334.0f, 1e-4f);
    EXPECT_EQ(fit->matchWidthOrHeight, 1.0f);
}

TEST_F(ScreenFitTest, SafeAreaSmallerThanTheScreenIsTheRealCanvas) {
    screen(1080, 2340);
    Screen::setSafeArea({0, 100, 1080, 2140});  // a notch of 100 pixels at top and bottom
    // Capturing starts before the new manager exists, so the line logged while it works out its
    // sizes is caught.
    bftest::LogCapture log;
    ScreenSizeManager* m = fresh();
    EXPECT_TRUE(m->IsSpecificScreen());
    // The scale still comes from the full 1080 × 2340 screen, not from the safe area. The expected
    // heights are 2340/1.58932 = 1472.33 for the whole canvas, 2140/1.58932 = 1346.49 for the real
    // one, and 125.84 for the offset between them.
    const float e = 1.58932f;
    EXPECT_NEAR(m->GetSpecificOffset().x, 0, 1e-4f);
    EXPECT_NEAR(m->GetSpecificOffset().y, 200 / e, 0.01f);
    EXPECT_NEAR(m->GetCanvasRealSize().y, 2140 / e, 0.01f);
    EXPECT_NEAR(m->GetCanvasSize().y, 2340 / e, 0.01f);
    EXPECT_TRUE(log.contains(engine::LogChannel::Info,
                             "[ScreenSizeManager] screensize: (1080, 2340), safeArea: (1080, 2140)"));
    ScreenFit* fit = fitted(ScreenFit::FitType::ChangeScale);
    // still relatively taller: fitted by width, unchanged by the shorter height
    EXPECT_EQ(m->GetStretchType(), StretchType::Width);
    EXPECT_NEAR(fit->appliedFactor(), (1080 / e) / 750, 1e-4f);
}

TEST_F(ScreenFitTest, IdealSidesMayComeInEitherOrder) {
    struct Case {
        glm::vec2 given;
        ScreenOrientation orientation;
        int w, h;
        glm::vec2 ideal;
    };
    // The orientation decides which given side becomes the width: landscape puts the longer one
    // first and portrait the shorter one. Each screen has exactly the ideal size once the sides
    // are in order, so a wrong order would show as a stretch.
    const Case cases[] = {
        {{1334, 750}, ScreenOrientation::LandscapeLeft, 1334, 750, {1334, 750}},
        {{750, 1334}, ScreenOrientation::LandscapeRight, 1334, 750, {1334, 750}},
        {{1334, 750}, ScreenOrientation::Portrait, 750, 1334, {750, 1334}},
        {{1334, 750}, ScreenOrientation::PortraitUpsideDown, 750, 1334, {750, 1334}},
    };
    for (const Case& c : cases) {
        screen(c.w, c.h, c.orientation);
        ScreenSizeManager* m = fresh();
        // Init comes before the first getter, because the results are worked out once and then
        // kept.
        m->Init(c.given, 0.5f);
        EXPECT_EQ(m->GetIdealSize(), c.ideal);
        EXPECT_EQ(m->GetStretchType(), StretchType::None);
    }
    // landscape and relatively wider: fitted by width
    screen(2340, 1080, ScreenOrientation::LandscapeLeft);
    // 2340/1080 is 2.17 against the ideal 1334/750 = 1.78. In portrait a relatively wider screen
    // is fitted by height, so the rule turns round with the orientation.
    EXPECT_EQ(fresh()->GetStretchType(), StretchType::Width);
    EXPECT_TRUE(ScreenSizeManager::instance()->IsLandscape());
}

TEST_F(ScreenFitTest, ComputedOnceAndSummaryCached) {
    screen(1080, 2340);
    ScreenSizeManager* m = fresh();
    std::string first = m->ToString();
    // rfind with position 0 can match only at the start, so this is a "starts with" check. The
    // spelling "screenModle" is part of the expected text and must match what ToString writes.
    EXPECT_EQ(first.rfind("screenModle:Portrait\n idealRatio:", 0), 0u) << first;
    EXPECT_NE(first.find("\n screenSize(1080, 2340)\n canvasRealRatio:"), std::string::npos) << first;
    screen(750, 1334);  // later changes are not picked up
    EXPECT_EQ(m->ToString(), first);
    EXPECT_EQ(m->GetScreenSize(), glm::vec2(1080, 2340));
    EXPECT_EQ(m->GetStretchType(), StretchType::Width);
}

TEST_F(ScreenFitTest, SettingAssetValuesAndErrors) {
    struct Case {
        const char* json;
        bool ok;
        float min, max, match;
    };
    // A missing key keeps its default, so the second row changes the match alone. Input that is
    // refused, whether a zero side, a wrong type, an array or broken JSON, leaves all three
    // defaults in place.
    const Case cases[] = {
        {R"({"idealScreenSizeMin": 720, "idealScreenSizeMax": 1280, "defaultMatch": 1})", true, 720, 1280, 1},
        {R"({"defaultMatch": 0})", true, 750, 1334, 0},
        {R"({"idealScreenSizeMin": 0})", false, 750, 1334, 0.5f},
        {R"({"idealScreenSizeMax": "big"})", false, 750, 1334, 0.5f},
        {R"([1, 2])", false, 750, 1334, 0.5f},
        {R"({"idealScreenSizeMin": )", false, 750, 1334, 0.5f},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each case starts from the defaults and cannot pass on
        // values left by the one before.
        ScreenSetting s;
        std::string error;
        EXPECT_EQ(ScreenSetting::Parse(c.json, s, error), c.ok) << c.json;
        EXPECT_EQ(error.empty(), c.ok);
        EXPECT_EQ(s.idealScreenSizeMin, c.min);
        EXPECT_EQ(s.idealScreenSizeMax, c.max);
        EXPECT_EQ(s.defaultMatch, c.match);
    }
    // the shipped asset
    ScreenSetting shipped = ScreenSetting::Load();
    EXPECT_EQ(shipped.idealScreenSizeMin, 750);
    EXPECT_EQ(shipped.idealScreenSizeMax, 1334);
    EXPECT_EQ(shipped.defaultMatch, 0.5f);
}

}  // namespace
