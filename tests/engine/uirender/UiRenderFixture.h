#pragma once
// Fixtures for drawing the interface: a fresh engine with the toolkit joined to the renderer, a
// root canvas at one pixel per unit, and helpers that place rectangles on it. UiGlTest adds a
// hidden window with a real GL context (SDL's offscreen driver in the test environment) and reads
// frames back; a machine that cannot give a context fails those tests instead of skipping them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/uirender/UiRenderSystem.h"
#include "engine/window/Window.h"

namespace uirendertest {

using namespace engine;

// Two passes draw the same when their batches, indices and vertices are equal (to the bit, or
// positions within `tolerance`).
inline bool sameDrawing(const Canvas2D& a, const Canvas2D& b, float tolerance = 0.0f) {
    if (a.batches().size() != b.batches().size()) return false;
    for (size_t i = 0; i < a.batches().size(); ++i) {
        const Batch2D &x = a.batches()[i], &y = b.batches()[i];
        if (x.texture != y.texture || x.material != y.material || x.clip != y.clip ||
            x.indices != y.indices || x.vertices.size() != y.vertices.size())
            return false;
        for (size_t v = 0; v < x.vertices.size(); ++v) {
            glm::vec2 d = glm::abs(x.vertices[v].position - y.vertices[v].position);
            if (d.x > tolerance || d.y > tolerance || x.vertices[v].uv != y.vertices[v].uv ||
                x.vertices[v].color != y.vertices[v].color)
                return false;
        }
    }
    return true;
}

class UiRenderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 200, kHeight = 300;

    void SetUp() override {
        Engine::reset();
        InputSystem::get();
        engine::Screen::setSize(kWidth, kHeight);
        UiRenderSystem::install();
        SceneObject* root = ui::createUiObject("Canvas");
        canvas = root->addComponent<ui::Canvas>();
    }
    void TearDown() override { Engine::reset(); }

    ui::RectTransform* canvasRect() const { return canvas->rectTransform(); }
    // A rectangle of `size` centred at `centre` (pixels from the parent's lower-left corner).
    ui::RectTransform* box(const std::string& name, glm::vec2 centre, glm::vec2 size,
                           ui::RectTransform* parent = nullptr) {
        SceneObject* o = ui::createUiObject(name, parent ? parent : canvasRect());
        ui::RectTransform* rt = ui::RectTransform::of(o);
        rt->setAnchors({0, 0}, {0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(centre);
        return rt;
    }
    ui::Image* image(const std::string& name, glm::vec2 centre, glm::vec2 size, Color colour,
                     ui::RectTransform* parent = nullptr) {
        auto* img = box(name, centre, size, parent)->gameObject()->addComponent<ui::Image>();
        img->setColor(colour);
        return img;
    }
    ui::Text* text(const std::string& name, glm::vec2 centre, glm::vec2 size, std::string content,
                   int fontSize, Color colour, ui::RectTransform* parent = nullptr) {
        auto* t = box(name, centre, size, parent)->gameObject()->addComponent<ui::Text>();
        t->setText(std::move(content));
        t->setFontSize(fontSize);
        t->setColor(colour);
        return t;
    }

    ui::Canvas* canvas = nullptr;
};

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool is(int rr, int gg, int bb, int tolerance = 8) const {
        return std::abs(r - rr) <= tolerance && std::abs(g - gg) <= tolerance &&
               std::abs(b - bb) <= tolerance;
    }
};

class UiGlTest : public UiRenderTest {
  protected:
    // The clear colour of every frame: no interface colour used in the tests is this blue.
    static constexpr Color kBackground{0, 0, 1, 1};

    static void SetUpTestSuite() {
        if (window_) return;
        WindowOptions o;
        o.width = kWidth, o.height = kHeight, o.hidden = true, o.resizable = false;
        std::string error;
        window_ = Window::open(o, error).release();
        openError_ = error;
    }
    // The window stays open until the process ends: closing the last one unloads Mesa's driver,
    // and the sanitizer then reports the driver's own allocations as leaks of unknown origin.
    static void TearDownTestSuite() {
        Engine::reset();
        RenderSystem::setDefaultBackend(nullptr);
    }
    void SetUp() override {
        ASSERT_NE(window_, nullptr) << "no GL context: " << openError_;
        // Each suite's end takes the backend away again (see TearDownTestSuite).
        RenderSystem::setDefaultBackend(window_->backend());
        UiRenderTest::SetUp();
        ASSERT_EQ(RenderSystem::get().backend().name(), window_->backend()->name());
        auto* cam = SceneObject::create("Camera")->addComponent<Camera>();
        cam->backgroundColor = kBackground;
    }

    // Draws one frame and reads it back.
    void draw() {
        Engine::instance().runFrame(1.0f / 30.0f);
        ASSERT_TRUE(RenderSystem::get().backend().readPixels(w_, h_, pixels_));
        ASSERT_EQ(w_, kWidth);
        ASSERT_EQ(h_, kHeight);
    }
    // (x, y) from the bottom-left, like screen points.
    Pixel at(int x, int y) const {
        const std::uint8_t* p = &pixels_[static_cast<size_t>(((h_ - 1 - y) * w_ + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    bool isBackground(int x, int y) const { return at(x, y).is(0, 0, 255); }
    // Pixels in [x0, x1) × [y0, y1) that match.
    template <class F>
    int count(int x0, int y0, int x1, int y1, F&& match) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w_, x1); ++x)
                if (match(at(x, y))) ++n;
        return n;
    }
    int notBackground(int x0, int y0, int x1, int y1) const {
        return count(x0, y0, x1, y1, [](Pixel p) { return !p.is(0, 0, 255, 0); });
    }

    static Window* window_;
    static std::string openError_;
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> pixels_;
};

inline Window* UiGlTest::window_ = nullptr;
inline std::string UiGlTest::openError_;

}  // namespace uirendertest
