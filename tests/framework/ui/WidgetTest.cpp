// [framework][ui][widget] The threshold slider, greying subtrees, the gradient tape, the text
// outline geometry and the fill helper.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "framework/ui/widget/BetterSlider.h"
#include "framework/ui/widget/ColoredTape.h"
#include "framework/ui/widget/FillAmount.h"
#include "framework/ui/widget/OutlineEx.h"
#include "framework/ui/widget/UtilHelper.h"
#include "tests/framework/ui/TouchFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace uifw;
using namespace BaseFramework::UI;
using State = ImageExtension::ImageState;
using engine::ui::Color;

// Uses the canvas, event system and element() of the touch fixture, since greying is also checked
// by casting a ray at a button.
class WidgetTest : public TouchTest {};

// A positive value below the threshold is shown as the threshold, while zero and negative values
// show as empty. realValue keeps what was set: 0.03 shows 0.1 and stays 0.03, and -0.2 shows 0 and
// stays -0.2.
TEST_F(WidgetTest, BetterSliderNeverShowsASmallValueAsEmpty) {
    struct Case {
        float set, shown;
    };
    // The threshold is left at its default, and the shown values of 0.1 rest on it.
    auto* slider = engine::ui::createUiObject("S", canvas->rectTransform())->addComponent<BetterSlider>();
    for (Case c : {Case{0.03f, 0.1f}, Case{0.1f, 0.1f}, Case{0.5f, 0.5f}, Case{0, 0}, Case{-0.2f, 0},
                   Case{1e-6f, 0.1f}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.shown) << c.set;
        EXPECT_FLOAT_EQ(slider->realValue, c.set);
    }
}

TEST_F(WidgetTest, GreyMaterialsAreCopiesOfTheGrayAssetWithTheirFactors) {
    auto gray = UtilHelper::GrayMat();
    auto half = UtilHelper::HalfGrayMat();
    ASSERT_TRUE(gray && half);
    EXPECT_EQ(gray->shader(), "UI/Gray");
    EXPECT_FLOAT_EQ(gray->getFloat("_Factor1"), 5);
    EXPECT_FLOAT_EQ(gray->getFloat("_Factor2"), 0);
    EXPECT_FLOAT_EQ(half->getFloat("_Factor1"), 4);
    EXPECT_FLOAT_EQ(half->getFloat("_Factor2"), 0.3f);
    // Compares pointers: callers share one grey material, so a change made to it through one image
    // would show on all of them.
    EXPECT_EQ(UtilHelper::GrayMat(), gray);  // made once
    auto asset = engine::Resources::load<engine::Material>("Shader/Gray");
    // The loaded asset stays a separate object, so the factors set on the copies do not alter it.
    EXPECT_NE(asset, gray);
}

TEST_F(WidgetTest, GreyingASubtreeSparesNoGrayAndRestores) {
    auto* buttonImage = element("Button", {200, 200});
    // Children are placed from the parent's lower-left corner. The button covers 150 to 250 on
    // both axes, so these two sit around (150, 150), away from the point tested later.
    auto* icon = element("Icon", {0, 0}, {20, 20}, buttonImage->rectTransform());
    auto* keep = element("Keep", {0, 0}, {20, 20}, buttonImage->rectTransform());
    // Must be set before greying, which looks at the tag while it walks the subtree.
    keep->gameObject()->setTag("NoGray");
    auto* label =
        engine::ui::createUiObject("Label", buttonImage->rectTransform())->addComponent<engine::ui::Text>();
    auto* keptLabel =
        engine::ui::createUiObject("Kept", buttonImage->rectTransform())->addComponent<engine::ui::Text>();
    keptLabel->gameObject()->setTag("NoGray");
    keptLabel->setColor(Color(1, 0, 0, 1));
    // texts keep their own touch flag; these take none, as labels on buttons do
    label->setRaycastTarget(false);
    keptLabel->setRaycastTarget(false);

    UtilHelper::UIGrayAndRayCast(buttonImage->gameObject(), State::GRAY, true);
    EXPECT_EQ(buttonImage->material(), UtilHelper::GrayMat());
    EXPECT_EQ(icon->material(), UtilHelper::GrayMat());
    // The tag spares only the look. The next line expects the touch flag of this image to be off
    // like the others.
    EXPECT_EQ(keep->material(), nullptr);
    for (auto* img : {buttonImage, icon, keep}) EXPECT_FALSE(img->raycastTarget());
    EXPECT_EQ(label->color(), UtilHelper::txtGrayColor);
    EXPECT_NEAR(label->color().r * 255, 200, 1e-3);
    EXPECT_EQ(keptLabel->color(), Color(1, 0, 0, 1));
    // greyed out, the button lets touches through
    EXPECT_TRUE(engine::ui::EventSystem::current()->raycastAll({200, 200}).empty());

    UtilHelper::UIGrayAndRayCast(buttonImage->gameObject(), State::NORMAL, true);
    EXPECT_EQ(buttonImage->material(), nullptr);
    EXPECT_TRUE(buttonImage->raycastTarget());
    // No colours were passed, so the text returns to white.
    EXPECT_EQ(label->color(), Color(1));
}

// Half grey and grey both take the grey colour and stop touches, while normal takes the normal
// colour and allows them. The normal colour is the one passed in and not a remembered one: the
// last row ends green on a text that was never green.
TEST_F(WidgetTest, TextColoursAndRaycastPerState) {
    struct Case {
        State state;
        Color gray, normal, text;
        bool raycast;
        bool halfMaterial;
    };
    // The all-zero colour stands for "none given": with it, half grey leaves the text white
    // instead of making it transparent.
    const Color none(0), blue(0, 0, 1, 1), green(0, 1, 0, 1);
    const Case cases[] = {
        {State::HALF_GRAY, none, none, Color(1), false, true},
        {State::HALF_GRAY, blue, green, blue, false, true},
        {State::GRAY, blue, green, blue, false, false},
        {State::NORMAL, blue, green, green, true, false},
    };
    for (const Case& c : cases) {
        auto* img = element("B", {200, 200});
        auto* text = engine::ui::createUiObject("T", img->rectTransform())->addComponent<engine::ui::Text>();
        UtilHelper::UIGrayAndRayCast(img->gameObject(), c.state, true, c.gray, c.normal);
        EXPECT_EQ(text->color(), c.text);
        EXPECT_EQ(img->raycastTarget(), c.raycast);
        if (c.halfMaterial) {
            EXPECT_EQ(img->material(), UtilHelper::HalfGrayMat());
        }
        // without applyRaycast the touch flag stays
        img->setRaycastTarget(true);
        UtilHelper::UIGrayAndRayCast(img->gameObject(), c.state, false, c.gray, c.normal);
        EXPECT_TRUE(img->raycastTarget());
        engine::destroy(img->gameObject());
        frames(1);
    }
}

// Each pair of neighbouring colours makes one band, so three colours give two. Vertically, the 200
// units split into bands of 100 running from red at the top through green in the middle to blue at
// the bottom.
TEST_F(WidgetTest, ColoredTapeBandsFollowTheColours) {
    auto* o = engine::ui::createUiObject("Tape", canvas->rectTransform());
    engine::ui::RectTransform::of(o)->setSizeDelta({100, 200});
    auto* tape = o->addComponent<ColoredTape>();
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    tape->colors = {red, green, blue};

    auto quads = tape->BuildMesh();
    EXPECT_EQ(tape->rectSize(), glm::vec2(100, 200));
    ASSERT_EQ(quads.size(), 2u);
    // lower-left, upper-left, upper-right, lower-right
    EXPECT_EQ(quads[0].positions[1], glm::vec2(-50, 100));
    EXPECT_EQ(quads[0].positions[3], glm::vec2(50, 0));
    EXPECT_EQ(quads[0].colors[1], red);
    EXPECT_EQ(quads[0].colors[0], green);
    EXPECT_EQ(quads[1].positions[0], glm::vec2(-50, -100));
    EXPECT_EQ(quads[1].colors[2], green);
    EXPECT_EQ(quads[1].colors[3], blue);

    // Now the width of 100 is split: the first band runs from x = -50 to 0 over the full height,
    // with red on its left corners and green on its right ones. Building again picks up the new
    // direction.
    tape->tapeDirection = ColoredTape::DrawDirection::Horizontal;
    quads = tape->BuildMesh();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].positions[0], glm::vec2(-50, -100));
    EXPECT_EQ(quads[0].positions[2], glm::vec2(0, 100));
    EXPECT_EQ(quads[0].colors[0], red);
    EXPECT_EQ(quads[0].colors[3], green);
    EXPECT_EQ(quads[1].colors[3], blue);

    // drawn as strips: red at the left edge, blue at the right
    engine::ui::DrawList list;
    tape->populate(list, engine::ui::DrawContext{});
    ASSERT_EQ(list.commands.size(), 2u * ColoredTape::kStripsPerBand);
    // std::get throws if the command is of another kind, so these lines also check that the strips
    // are drawn as quads.
    auto& first = std::get<engine::ui::DrawQuad>(list.commands.front());
    auto& last = std::get<engine::ui::DrawQuad>(list.commands.back());
    // Strips approximate the gradient, so the outermost ones need only be close to the pure end
    // colours.
    EXPECT_GT(first.color.r, 0.9f);
    EXPECT_GT(last.color.b, 0.9f);

    // A single colour has no neighbour to blend with and gives no band at all.
    tape->colors = {red};
    EXPECT_TRUE(tape->BuildMesh().empty());
}

// Two glyph quads (six vertices each) of 10 × 10 at x = 0 and x = 20, texture 0..1 per glyph.
std::vector<UIVertex> twoGlyphs() {
    std::vector<UIVertex> out;
    for (float x0 : {0.0f, 20.0f}) {
        glm::vec2 p[4] = {{x0, 0}, {x0, 10}, {x0 + 10, 10}, {x0 + 10, 0}};
        glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Two triangles share the diagonal from corner 0 to corner 2, and their vertices are
        // repeated, not indexed. The second glyph therefore starts at vertex 6, which the spacing
        // tests rely on.
        for (int i : {0, 1, 2, 2, 3, 0}) {
            UIVertex v;
            v.position = glm::vec3(p[i], 0);
            v.uv0 = uv[i];
            out.push_back(v);
        }
    }
    return out;
}

TEST_F(WidgetTest, OutlineGrowsGlyphsAndExtendsTheirTextureCoordinates) {
    auto* text = engine::ui::createUiObject("T", canvas->rectTransform())->addComponent<engine::ui::Text>();
    text->setText("ab");
    auto* outline = text->gameObject()->addComponent<OutlineEx>();
    // Read after the outline was added, which is what gives the text a material with the outline
    // shader.
    ASSERT_TRUE(text->material());
    EXPECT_EQ(text->material()->shader(), OutlineEx::kShader);
    // Letter spacing is switched off so that the positions below show the outline alone.
    outline->Spacing = 0;
    outline->OutlineWidth = 2;
    outline->OutlineColor = Color(0, 0, 0, 1);

    auto mesh = twoGlyphs();
    outline->ModifyMesh(mesh);
    // Glyphs grow by moving their own vertices, so the count stays at two glyphs of six.
    ASSERT_EQ(mesh.size(), 12u);
    // the first triangle (0,0) (0,10) (10,10): its corners move 2 outwards from its centre
    EXPECT_EQ(glm::vec2(mesh[0].position), glm::vec2(-2, -2));
    EXPECT_EQ(glm::vec2(mesh[2].position), glm::vec2(12, 12));
    // 2 units of a 10-unit glyph are a fifth of its texture
    EXPECT_NEAR(mesh[0].uv0.x, -0.2f, 1e-5);
    EXPECT_NEAR(mesh[2].uv0.y, 1.2f, 1e-5);
    // uv1 and uv2 keep the lower and upper texture bounds of the glyph as they were, while uv0 now
    // runs past them, from -0.2 to 1.2.
    EXPECT_EQ(mesh[0].uv1, glm::vec2(0, 0));
    EXPECT_EQ(mesh[0].uv2, glm::vec2(1, 1));
    // The tangent carries the outline colour, checked here on the glyph's last vertex.
    EXPECT_EQ(mesh[5].tangent, glm::vec4(0, 0, 0, 1));
    // This list belongs to the class, not to one outline, so its contents are those of the latest
    // mesh.
    EXPECT_EQ(OutlineEx::m_VetexList.size(), 12u);

    outline->OutlineWidth = 0;  // nothing to do
    auto plain = twoGlyphs();
    outline->ModifyMesh(plain);
    EXPECT_EQ(plain[0].position, glm::vec3(0));
}

// One gap is 20 × 50 / 100 = 10 units. Left alignment pushes the second glyph by all of it,
// centring splits it into -5 and 5, and right alignment pulls the first glyph back by 10 so that
// the line's end stays put.
TEST_F(WidgetTest, SpacingSpreadsGlyphsPerLineByAlignment) {
    struct Case {
        engine::ui::TextAnchor alignment;
        float firstShift, secondShift;
    };
    // font size 20, Spacing 50: 10 units between letters
    const Case cases[] = {
        {engine::ui::TextAnchor::UpperLeft, 0, 10},
        {engine::ui::TextAnchor::MiddleCenter, -5, 5},
        {engine::ui::TextAnchor::LowerRight, -10, 0},
    };
    for (const Case& c : cases) {
        auto* text =
            engine::ui::createUiObject("T", canvas->rectTransform())->addComponent<engine::ui::Text>();
        text->setText("ab");
        text->setFontSize(20);
        text->setAlignment(c.alignment);
        auto* outline = text->gameObject()->addComponent<OutlineEx>();
        outline->Spacing = 50;
        auto mesh = twoGlyphs();
        outline->ModifyMesh(mesh);
        EXPECT_NEAR(mesh[0].position.x, c.firstShift, 1e-5);
        // Vertex 6 is the first of the second glyph, which starts at x = 20; only the shift is
        // added to that.
        EXPECT_NEAR(mesh[6].position.x, 20 + c.secondShift, 1e-5);
        engine::destroy(text->gameObject());
        frames(1);
    }

    // a line break starts a new line: its first glyph is not moved
    auto* text = engine::ui::createUiObject("T", canvas->rectTransform())->addComponent<engine::ui::Text>();
    text->setText("a\nb");
    text->setFontSize(20);
    auto* outline = text->gameObject()->addComponent<OutlineEx>();
    outline->Spacing = 50;
    // The mesh has no quad for the line break, so vertex 6 belongs to "b" although it is the third
    // character of the text.
    auto mesh = twoGlyphs();
    outline->ModifyMesh(mesh);
    EXPECT_NEAR(mesh[6].position.x, 20, 1e-5);
}

TEST_F(WidgetTest, SpacingWithoutATextSaysSoAndLeavesTheMesh) {
    auto* img = element("NoText", {10, 10});
    auto* outline = img->gameObject()->addComponent<OutlineEx>();
    // Started after the component was added, so the message can only come from the ModifyMesh
    // call.
    bftest::LogCapture log;
    auto mesh = twoGlyphs();
    outline->ModifyMesh(mesh);
    EXPECT_TRUE(log.contains(engine::LogChannel::Error, "Missing Text component"));
    EXPECT_EQ(mesh[6].position.x, 20);
}

// The image passed in is returned, so calls can be chained, and null comes back as null without
// being touched.
TEST_F(WidgetTest, FillAmountChainsAndToleratesNone) {
    auto* img = element("Bar", {10, 10});
    EXPECT_EQ(BaseFramework::FillAmount(img, 0.25f), img);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    EXPECT_EQ(BaseFramework::FillAmount(nullptr, 0.5f), nullptr);
}

}  // namespace
