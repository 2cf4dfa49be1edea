// [framework][ui][render] A dialog with an image, a greyed button, an outlined text and a filled
// bar, drawn through the real renderer in a hidden window, checked pixel by pixel and saved as
// dialog-widgets.png in the test's build folder. docs/dialog-widgets.png is a copy of it:
//   test_framework_ui --gtest_filter='DialogScreenshot*' && cp <build>/tests/framework/ui/dialog-widgets.png
//   docs/

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/uirender/UiRenderSystem.h"
#include "engine/window/Window.h"
#include "framework/ui/UiComponents.h"
#include "framework/ui/dialog/DialogManager.h"
#include "framework/ui/widget/FillAmount.h"
#include "framework/ui/widget/OutlineEx.h"
#include "framework/ui/widget/UtilHelper.h"
#include "tests/framework/ui/TestDialogs.h"

namespace {

using namespace BaseFramework::UI;
using engine::ui::Color;

struct Pixel {
    int r = 0, g = 0, b = 0;
};

class DialogScreenshotTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 375, kHeight = 667;  // half the reference screen

    static void SetUpTestSuite() {
        engine::WindowOptions o;
        o.width = kWidth, o.height = kHeight, o.hidden = true, o.resizable = false;
        window_ = engine::Window::open(o, openError_).release();
    }
    // Kept open until the process ends, as the renderer's own tests do (closing the last window
    // unloads the GL driver, whose allocations the sanitizer then reports).
    static void TearDownTestSuite() {
        engine::Engine::reset();
        engine::RenderSystem::setDefaultBackend(nullptr);
    }
    void SetUp() override {
        ASSERT_NE(window_, nullptr) << "no GL context: " << openError_;
        engine::Engine::reset();
        engine::InputSystem::get();
        engine::Screen::setSize(kWidth, kHeight);
        RegisterUiComponents();
        uifw::RegisterTestDialogs();
        engine::Templates::reset();
        engine::Resources::reset();
        ASSERT_TRUE(engine::Resources::setRoot(BF_UI_TEST_RESOURCES));
        DialogManager::Reset();
    }
    void TearDown() override {
        DialogManager::Reset();
        engine::Templates::reset();
        engine::Engine::reset();
    }

    // A rectangle under `parent`, centred `offset` reference units from the parent's centre.
    static engine::ui::RectTransform* box(const char* name, engine::Transform* parent, glm::vec2 offset,
                                          glm::vec2 size) {
        engine::SceneObject* o = engine::ui::createUiObject(name, parent);
        auto* rt = engine::ui::RectTransform::of(o);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(offset);
        return rt;
    }
    static engine::ui::Image* image(const char* name, engine::Transform* parent, glm::vec2 offset,
                                    glm::vec2 size, Color color) {
        auto* img = box(name, parent, offset, size)->gameObject()->addComponent<engine::ui::Image>();
        img->setColor(color);
        return img;
    }
    void draw() {
        engine::Engine::instance().runFrame(1.0f / 30.0f);
        ASSERT_TRUE(engine::RenderSystem::get().backend().readPixels(w_, h_, pixels_));
    }
    // Reference units (750 × 1334, origin bottom-left) to a pixel of the half-size frame.
    Pixel at(float refX, float refY) const {
        int x = static_cast<int>(refX / 2), y = static_cast<int>(refY / 2);
        const std::uint8_t* p = &pixels_[static_cast<size_t>(((h_ - 1 - y) * w_ + x) * 4)];
        return {p[0], p[1], p[2]};
    }

    static inline engine::Window* window_ = nullptr;
    static inline std::string openError_;
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> pixels_;
};

TEST_F(DialogScreenshotTest, DialogWidgetsReachTheScreen) {
    auto* cam = engine::SceneObject::create("Camera")->addComponent<engine::Camera>();
    cam->backgroundColor = {0.1f, 0.1f, 0.15f, 1};
    engine::UiRenderSystem::install();

    auto* dialog = DialogManager::Open<uifw::DialogProbe>(0);
    ASSERT_NE(dialog, nullptr);
    engine::Transform* content = dialog->content.get();
    ASSERT_NE(content, nullptr);
    // the dialog's panel: centred, 600 × 900 reference units
    image("Panel", content, {0, 0}, {600, 900}, Color(0.95f, 0.9f, 0.8f, 1));
    image("Picture", content, {0, 250}, {200, 200}, Color(0.2f, 0.5f, 1.0f, 1));

    auto* button = image("Button", content, {0, -50}, {300, 110}, Color(0.9f, 0.2f, 0.2f, 1));
    button->gameObject()->addComponent<engine::ui::Button>();
    auto* label = engine::ui::createUiObject("Label", button->transform())->addComponent<engine::ui::Text>();
    engine::ui::RectTransform::of(label->gameObject())->setSizeDelta({300, 110});
    label->setText("Buy");
    label->setFontSize(56);
    label->setAlignment(engine::ui::TextAnchor::MiddleCenter);
    UtilHelper::UIGrayAndRayCast(button->gameObject(), ImageExtension::ImageState::GRAY, true);

    auto* title = box("Title", content, {0, 390}, {560, 80})->gameObject()->addComponent<engine::ui::Text>();
    title->setText("Blastfield");
    title->setFontSize(60);
    title->setColor(Color(0.1f, 0.1f, 0.1f, 1));
    title->setAlignment(engine::ui::TextAnchor::MiddleCenter);
    auto* outline = title->gameObject()->addComponent<OutlineEx>();
    outline->OutlineWidth = 3;
    outline->OutlineColor = Color(0.9f, 0.1f, 0.1f, 1);

    image("BarBack", content, {0, -300}, {500, 60}, Color(0.3f, 0.3f, 0.3f, 1));
    auto* bar = image("BarFill", content, {0, -300}, {500, 60}, Color(0.2f, 0.8f, 0.3f, 1));
    bar->setType(engine::ui::ImageType::Filled);
    bar->setFillMethod(engine::ui::FillMethod::Horizontal);
    BaseFramework::FillAmount(bar, 0.6f);

    draw();
    std::string error;
    std::string out = std::string(BF_UI_TEST_OUTPUT) + "/dialog-widgets.png";
    EXPECT_TRUE(engine::RenderSystem::get().saveScreenshot(out, error)) << error;

    // centre of the screen is (375, 667) in reference units
    Pixel background = at(20, 20);
    EXPECT_LT(background.r, 60);
    Pixel panel = at(375 - 250, 667 + 150);
    EXPECT_GT(panel.r, 200);
    Pixel picture = at(375, 667 + 250);
    EXPECT_GT(picture.b, 200);
    EXPECT_LT(picture.r, 100);
    // the greyed button: red turned into a grey
    Pixel grey = at(375 - 120, 667 - 50 + 40);
    EXPECT_NEAR(grey.r, grey.g, 8);
    EXPECT_NEAR(grey.g, grey.b, 8);
    EXPECT_GT(grey.r, 40);
    // the bar is filled 60 % from the left: green at 30 %, the dark back at 80 %
    Pixel filled = at(375 - 250 + 150, 667 - 300);
    EXPECT_GT(filled.g, 150);
    EXPECT_LT(filled.r, 100);
    Pixel empty = at(375 - 250 + 400, 667 - 300);
    EXPECT_NEAR(empty.g, 77, 10);
    // the title's letters darken some of the panel behind them
    int dark = 0;
    for (float x = 375 - 250; x < 375 + 250; x += 2)
        for (float y = 667 + 370; y < 667 + 410; y += 2)
            if (at(x, y).r < 100) ++dark;
    EXPECT_GT(dark, 20);
    // and the outline rings them in its red
    int red = 0;
    for (float x = 375 - 250; x < 375 + 250; x += 2)
        for (float y = 667 + 360; y < 667 + 420; y += 2) {
            Pixel p = at(x, y);
            if (p.r > 170 && p.g < 90 && p.b < 90) ++red;
        }
    EXPECT_GT(red, 20);
}

}  // namespace
