// [engine][registry] the interface toolkit from a template: rectangles, canvas, pictures, text,
// widgets whose references point into their own copy, scroll view, layout and events

#include <gtest/gtest.h>

#include "engine/render/FaceCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/uirender/WorldCanvasRenderer.h"
#include "tests/engine/registry/RegistryTestBase.h"

namespace {

using bftest::RegistryTest;
using engine::SceneObject;
using glm::vec2;
using glm::vec4;
namespace ui = engine::ui;

// Passes null through, so the result of a lookup that found nothing can go straight in and be
// caught by a check on the rectangle.
ui::RectTransform* rectOf(SceneObject* o) {
    return o ? ui::RectTransform::of(o) : nullptr;
}

// Values the template sets on the children (the root canvas lays itself out over the screen once
// it is on, so its own rectangle is the screen's).
void expectPanelValues(SceneObject* panel, SceneObject* (*find)(SceneObject*, const std::string&)) {
    ui::RectTransform* icon = rectOf(find(panel, "Icon"));
    // A failed ASSERT leaves only this function, not the test that called it, so the caller still
    // goes on to the next panel.
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->anchorMin(), vec2(0, 1));
    EXPECT_EQ(icon->anchorMax(), vec2(0, 1));
    EXPECT_EQ(icon->pivot(), vec2(0, 1));
    EXPECT_EQ(icon->anchoredPosition(), vec2(20, -30));
    EXPECT_EQ(icon->sizeDelta(), vec2(64, 48));

    auto* image = find(panel, "Icon")->getComponent<ui::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite(), nullptr);
    // The sprite is a 4 by 4 piece of a texture that is 8 by 4, so the rectangle counts in texture
    // pixels and not in fractions.
    EXPECT_EQ(image->sprite()->rect, (ui::Rect{0, 0, 4, 4}));
    EXPECT_EQ(image->sprite()->textureSize, vec2(8, 4));
    EXPECT_EQ(image->sprite()->pivot, vec2(0.5f, 0.25f));
    // The alpha comes from a byte, 128 of 255, which is about 0.502; comparing with 0.5 would
    // fail.
    EXPECT_EQ(image->color(), vec4(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(image->type(), ui::ImageType::Filled);
    EXPECT_EQ(image->fillMethod(), ui::FillMethod::Horizontal);
    EXPECT_EQ(image->fillOrigin(), 1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_FALSE(image->raycastTarget());

    auto* title = find(panel, "Title")->getComponent<ui::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->fontSize(), 32);
    EXPECT_EQ(title->fontStyle(), ui::FontStyle::Bold);
    EXPECT_EQ(title->alignment(), ui::TextAnchor::MiddleCenter);
    EXPECT_EQ(title->horizontalOverflow(), ui::HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(title->lineSpacing(), 1.5f);
    EXPECT_FALSE(title->supportRichText());
    // The title's anchors come from its own rectangle, which is read through the same object as
    // the text.
    EXPECT_EQ(rectOf(find(panel, "Title"))->anchorMax(), vec2(1, 0));

    SceneObject* ok = find(panel, "Ok");
    auto* button = ok->getComponent<ui::Button>();
    ASSERT_NE(button, nullptr);
    // The graphic must be the image on this very panel's button. Since the function runs for the
    // template and for each copy, a reference left pointing into the template would fail on the
    // copies.
    EXPECT_EQ(button->targetGraphic(), ok->getComponent<ui::Image>());
    EXPECT_EQ(button->navigation, ui::NavigationMode::None);
    EXPECT_EQ(button->transition, ui::Transition::ColorTint);
    EXPECT_EQ(button->colors.pressedColor, vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(button->colors.fadeDuration, 0.25f);
    EXPECT_EQ(button->colors.disabledColor, ui::ColorBlock{}.disabledColor);  // not listed: the default
    EXPECT_EQ(button->spriteState.pressedSprite, image->sprite());            // one sprite per path
    EXPECT_EQ(button->spriteState.disabledSprite, nullptr);
    auto* okImage = ok->getComponent<ui::Image>();
    EXPECT_EQ(okImage->type(), ui::ImageType::Sliced);
    // The border belongs to the sprite this image uses; the slices of the Sliced type above are
    // cut along it.
    EXPECT_EQ(okImage->sprite()->border, vec4(1, 1, 1, 1));
    // The piece spans x from 4 to 8 and y from 1 to 4, so it ends exactly at the edges of the 8 by
    // 4 texture.
    EXPECT_EQ(okImage->sprite()->rect, (ui::Rect{4, 1, 4, 3}));

    auto* slider = find(panel, "Volume")->getComponent<ui::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->minValue(), 10.0f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 20.0f);
    EXPECT_TRUE(slider->wholeNumbers());
    EXPECT_FLOAT_EQ(slider->value(), 15.0f);  // the range was set first, though the file lists it after
    // Both rectangles are found by path from the panel and compared by pointer, so the slider has
    // to refer to the parts below it in the same panel.
    EXPECT_EQ(slider->fillRect(), rectOf(find(panel, "Volume/Fill")));
    EXPECT_EQ(slider->handleRect(), rectOf(find(panel, "Volume/Handle")));
    // The slider's graphic sits on its handle and not on the slider's own object, unlike the
    // button's above.
    EXPECT_EQ(slider->targetGraphic(), find(panel, "Volume/Handle")->getComponent<ui::Image>());
    // The fill's right anchor is the value's place in the range: (15 - 10) / (20 - 10) = 0.5.
    EXPECT_FLOAT_EQ(rectOf(find(panel, "Volume/Fill"))->anchorMax().x, 0.5f);  // the fill shows the value

    auto* list = find(panel, "List")->getComponent<ui::ScrollRect>();
    ASSERT_NE(list, nullptr);
    // The content lies inside the viewport in the tree, but the scroll view holds a separate
    // reference to each, and both must lead into this panel.
    EXPECT_EQ(list->content(), rectOf(find(panel, "List/Viewport/Content")));
    EXPECT_EQ(list->viewport(), rectOf(find(panel, "List/Viewport")));
    EXPECT_FALSE(list->horizontal);
    EXPECT_TRUE(list->vertical);
    EXPECT_EQ(list->movementType, ui::MovementType::Clamped);
    EXPECT_FLOAT_EQ(list->elasticity, 0.25f);
    EXPECT_FALSE(list->inertia);
    EXPECT_FLOAT_EQ(list->decelerationRate, 0.5f);
    EXPECT_FLOAT_EQ(list->scrollSensitivity, 2.0f);
    // The mask sits on the viewport, the parent of the content, so that it can clip what scrolls
    // beneath it.
    EXPECT_NE(find(panel, "List/Viewport")->getComponent<ui::RectMask2D>(), nullptr);

    SceneObject* content = find(panel, "List/Viewport/Content");
    auto* column = content->getComponent<ui::VerticalLayoutGroup>();
    ASSERT_NE(column, nullptr);
    EXPECT_FLOAT_EQ(column->padding.left, 4.0f);
    EXPECT_FLOAT_EQ(column->padding.top, 8.0f);
    EXPECT_FLOAT_EQ(column->padding.right, 0.0f);
    EXPECT_FLOAT_EQ(column->spacing, 6.0f);
    EXPECT_EQ(column->childAlignment, ui::TextAnchor::UpperCenter);
    EXPECT_TRUE(column->childControlHeight);
    EXPECT_FALSE(column->childForceExpandHeight);
    // The fitter works on the same object as the column layout: the layout works out the preferred
    // height and the fitter applies it to the rectangle.
    EXPECT_EQ(content->getComponent<ui::ContentSizeFitter>()->verticalFit, ui::FitMode::PreferredSize);

    auto* grid = find(panel, "Grid")->getComponent<ui::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellSize, vec2(50, 60));
    EXPECT_EQ(grid->spacing, vec2(2, 3));
    EXPECT_EQ(grid->startCorner, ui::GridCorner::LowerRight);
    EXPECT_EQ(grid->startAxis, ui::Axis::Vertical);
    EXPECT_EQ(grid->constraint, ui::GridConstraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount, 3);
    auto* element = find(panel, "Grid")->getComponent<ui::LayoutElement>();
    // The element shares its object with the grid, so both components have to be read from the
    // template side by side.
    EXPECT_TRUE(element->ignoreLayout);
    EXPECT_FLOAT_EQ(element->preferredWidth, 120.0f);
    EXPECT_FLOAT_EQ(element->minWidth, -1.0f);
    auto* row = find(panel, "Row")->getComponent<ui::HorizontalLayoutGroup>();
    EXPECT_FLOAT_EQ(row->spacing, 5.0f);
    EXPECT_TRUE(row->childControlWidth);

    // From here on the components on the root itself are checked; its rectangle is left out
    // because it follows the screen.
    EXPECT_EQ(panel->getComponent<ui::Canvas>()->sortingOrder(), 3);
    auto* scaler = panel->getComponent<ui::CanvasScaler>();
    EXPECT_EQ(scaler->uiScaleMode, ui::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution, vec2(750, 1334));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);
    auto* group = panel->getComponent<ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_TRUE(group->interactable());
    EXPECT_FLOAT_EQ(find(panel, "Events")->getComponent<ui::EventSystem>()->pixelDragThreshold, 15.0f);
}

// Finds an object by its path below root, such as "List/Viewport/Content", and gives null when
// there is none. It is passed to expectPanelValues as its find function.
SceneObject* findIn(SceneObject* root, const std::string& path) {
    engine::Transform* t = root->transform()->find(path);
    return t ? t->gameObject() : nullptr;
}

// Checks the loaded template first and then two copies with the same function. Values that are
// wrong already in the template point to reading the file, while values wrong only in a copy point
// to instantiation.
TEST_F(RegistryTest, InterfaceTemplateGivesEachCopyItsValuesAndItsOwnReferences) {
    SceneObject* tpl = engine::Templates::load("Ui/Panel");
    ASSERT_NE(tpl, nullptr);
    expectPanelValues(tpl, findIn);
    EXPECT_FALSE(findIn(tpl, "Events")->getComponent<ui::EventSystem>()->sendNavigationEvents);
    auto copies = twoCopies("Ui/Panel");
    for (SceneObject* copy : copies) {
        ASSERT_NE(copy, nullptr);
        expectPanelValues(copy, findIn);
    }
    // The graphics and fills of the two copies must be different objects, which together with the
    // pointer checks in expectPanelValues shows that each reference was moved to its own copy.
    EXPECT_NE(part<ui::Button>(copies[0], "Ok")->targetGraphic(),
              part<ui::Button>(copies[1], "Ok")->targetGraphic());
    EXPECT_NE(part<ui::Slider>(copies[0], "Volume")->fillRect(),
              part<ui::Slider>(copies[1], "Volume")->fillRect());

    // A copy's widgets work: its button reports a press, its slider drives its own fill.
    int clicks = 0;
    // The listener is added to the second copy only and holds clicks by reference, so it may run
    // only while this test's local variable lives.
    part<ui::Button>(copies[1], "Ok")->onClick.addListener([&clicks] { ++clicks; });
    part<ui::Button>(copies[1], "Ok")->press();
    EXPECT_EQ(clicks, 1);
    // The top of the range fills the bar completely: (20 - 10) / (20 - 10) = 1.
    part<ui::Slider>(copies[0], "Volume")->setValue(20);
    EXPECT_FLOAT_EQ(rectOf(findIn(copies[0], "Volume/Fill"))->anchorMax().x, 1.0f);
    // The other copy still has its value of 15 and so its fill stays at 0.5; a shared fill would
    // read 1 here too.
    EXPECT_FLOAT_EQ(rectOf(findIn(copies[1], "Volume/Fill"))->anchorMax().x, 0.5f);
}

}  // namespace

namespace {

// The world label as docs/rendering.md shows it: each copy is a world-space canvas of its own,
// placed where the template says, not fitted to the screen.
using bftest::RegistryTest;

// Checks the canvas mode and the components that draw and turn the label, then runs a layout and
// looks at size, place and scale to see that they are still those of the template.
TEST_F(RegistryTest, WorldLabelTemplateBuildsAWorldSpaceCanvasThatFacesTheCamera) {
    auto copies = twoCopies("Ui/WorldLabel");
    for (engine::SceneObject* copy : copies) {
        ASSERT_NE(copy, nullptr);
        auto* canvas = copy->getComponent<engine::ui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->renderMode(), engine::ui::RenderMode::WorldSpace);
        EXPECT_NE(copy->getComponent<engine::WorldCanvasRenderer>(), nullptr);
        auto* face = copy->getComponent<engine::FaceCamera>();
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->upright);
        // Laid out before the rectangle is read, because a canvas fitted to the screen would have
        // its size replaced at this point. The world canvas must come through it unchanged.
        engine::ui::Canvas::updateLayouts();
        EXPECT_EQ(canvas->rectTransform()->sizeDelta(), glm::vec2(180, 64));
        EXPECT_NEAR(canvas->rectTransform()->position().y, 2.0f, 1e-5f);
        // The scale turns interface units into world units: 180 by 64 at 0.006 is a label about
        // 1.08 wide and 0.38 high.
        EXPECT_NEAR(canvas->rectTransform()->lossyScale().x, 0.006f, 1e-6f);
        // The whole label must come out as a single draw command, so a change that splits its
        // drawing or leaves it empty fails here.
        EXPECT_EQ(engine::ui::DrawList::buildWorld(*canvas).commands.size(), 1u);
    }
}

}  // namespace
