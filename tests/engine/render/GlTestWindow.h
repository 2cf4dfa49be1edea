#pragma once
// A hidden window with a real GL context for the drawing tests (SDL's offscreen driver in the test
// environment). Opening it must work: a machine that cannot give us a context fails the tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

namespace bftest {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

class GlTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 90, kHeight = 160;

    static void SetUpTestSuite() {
        engine::WindowOptions o;
        o.width = kWidth, o.height = kHeight, o.hidden = true, o.resizable = false;
        std::string error;
        window_ = engine::Window::open(o, error).release();
        openError_ = error;
    }
    // The window stays open until the process ends: closing the last one unloads Mesa's driver,
    // and the sanitizer then reports the driver's own allocations as leaks of unknown origin.
    static void TearDownTestSuite() {
        engine::Engine::reset();
        engine::RenderSystem::setDefaultBackend(nullptr);
    }
    void SetUp() override {
        ASSERT_NE(window_, nullptr) << "no GL context: " << openError_;
        engine::Engine::reset();
        engine::RenderSettings::setAmbientLight({0.2f, 0.2f, 0.2f, 1});
    }
    void TearDown() override { engine::Engine::reset(); }

    // A camera at the origin looking along +z with a plain background.
    engine::Camera* camera(engine::Color background = {0, 0, 1, 1}) {
        auto* o = engine::SceneObject::create("Camera");
        o->setTag("MainCamera");
        auto* c = o->addComponent<engine::Camera>();
        c->backgroundColor = background;
        return c;
    }
    engine::MeshRenderer* shape(engine::PrimitiveType type, glm::vec3 at, engine::Color color,
                                std::string shader = "Standard") {
        auto* o = engine::SceneObject::create(std::string(engine::primitiveName(type)));
        o->transform()->setPosition(at);
        auto m = engine::Material::create(std::move(shader));
        m->setColor(color);
        return o->addComponent<engine::MeshRenderer>(engine::MeshPrimitives::shared(type), m);
    }
    engine::Light* sun(glm::vec3 eulerDegrees = {0, 0, 0}, float intensity = 1) {
        auto* o = engine::SceneObject::create("Sun");
        o->transform()->setEulerAngles(eulerDegrees);
        auto* l = o->addComponent<engine::Light>();
        l->intensity = intensity;
        return l;
    }
    // Draws one frame and reads it back (rows top first).
    void draw() {
        engine::RenderSystem::get();
        engine::Engine::instance().runFrame(1.0f / 30.0f);
        ASSERT_TRUE(engine::RenderSystem::get().backend().readPixels(w_, h_, pixels_));
    }
    // (x, y) from the bottom-left, like screen points.
    Pixel at(int x, int y) const {
        const std::uint8_t* p = &pixels_[static_cast<size_t>(((h_ - 1 - y) * w_ + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    Pixel centre() const { return at(w_ / 2, h_ / 2); }

    static engine::Window* window_;
    static std::string openError_;
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> pixels_;
};

inline engine::Window* GlTest::window_ = nullptr;
inline std::string GlTest::openError_;

}  // namespace bftest
