// [engine][render] The frame as the renderer gathers it, on the null backend (no GPU needed).

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Builds small scenes and checks what the render system would draw, using counts and lists instead
// of pixels. The tests take one of two paths: frame() runs a whole engine frame and returns its
// statistics, while buildFrame() only gathers the passes, so objects can be moved and the result
// looked at again at once. Scenes need a camera, as each camera makes one pass, in order of depth.
// The Canvas2D tests at the end need no engine and work on a canvas of their own.
class RenderSystemTest : public bftest::EngineTest {
  protected:
    Camera* camera() { return SceneObject::create("Camera")->addComponent<Camera>(); }
    // The default material is made anew on each call, so two cubes do not share one unless the
    // test passes it in.
    MeshRenderer* cube(glm::vec3 at, std::shared_ptr<Material> m = Material::create()) {
        auto* o = SceneObject::create("Cube");
        o->transform()->setPosition(at);
        return o->addComponent<MeshRenderer>(MeshPrimitives::shared(PrimitiveType::Cube), std::move(m));
    }
    Light* light(LightType type) {
        auto* l = SceneObject::create("Light")->addComponent<Light>();
        l->type = type;
        return l;
    }
    // The first get() makes sure the render system is there before the engine frame runs. The
    // result refers to the system's own record, so read it before running another frame.
    const RenderStats& frame() {
        RenderSystem::get();
        frames(1);
        return RenderSystem::get().lastStats();
    }
};

TEST_F(RenderSystemTest, HeadlessRunsOnTheNullBackend) {
    EXPECT_EQ(RenderSystem::get().backend().name(), "null");
    camera();
    cube({0, 0, 3});
    frame();
    // backend() returns the base type, and the frame counter belongs to the null backend, so the
    // cast is needed and also proves which backend is in use.
    auto* null = dynamic_cast<NullBackend*>(&RenderSystem::get().backend());
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null->frames(), 1);
    std::string error;
    EXPECT_FALSE(RenderSystem::get().saveScreenshot("/tmp/never.png", error));
    // The message must name the backend, so that a user can tell why there is no picture.
    EXPECT_NE(error.find("null"), std::string::npos);
}

TEST_F(RenderSystemTest, HeadlessIgnoresAnInstalledBackend) {
    // Behaves like the null backend under another name, which is enough to see which of the two
    // was chosen.
    struct Counting : NullBackend {
        std::string name() const override { return "counting"; }
    };
    RenderSystem::setDefaultBackend(std::make_shared<Counting>());
    // The reset drops the render system, so the next get() makes one and chooses its backend
    // again. The installed default outlives the reset, as the next check shows.
    Engine::reset();
    EXPECT_EQ(RenderSystem::get().backend().name(), "counting");
    Engine::reset();
    // Set after the reset and before get(), so that it counts when the backend is chosen. Headless
    // wins over the default that is still installed.
    Application::setHeadless(true);
    EXPECT_EQ(RenderSystem::get().backend().name(), "null");
    Application::setHeadless(false);
    // The default would stay in place for the tests that follow in this process, so it is taken
    // out again.
    RenderSystem::setDefaultBackend(nullptr);
}

TEST_F(RenderSystemTest, OnlyRenderersThatAreOnAreDrawn) {
    camera();
    MeshRenderer* a = cube({0, 0, 3});
    MeshRenderer* b = cube({1, 0, 3});
    EXPECT_EQ(frame().opaqueItems, 2);
    // Turning off the renderer and turning off its object are separate switches, and either one
    // hides the cube. The steps build on each other: after the next two both cubes are hidden,
    // each for a different reason.
    a->setEnabled(false);
    EXPECT_EQ(frame().opaqueItems, 1);
    b->gameObject()->setActive(false);
    EXPECT_EQ(frame().opaqueItems, 0);
    a->setEnabled(true);
    EXPECT_EQ(frame().opaqueItems, 1);
    // destroy() waits for the end of the frame, so the cube still exists when the frame starts.
    destroy(a->gameObject());
    EXPECT_EQ(frame().opaqueItems, 0) << "destruction at the end of the frame comes before drawing";
    b->gameObject()->setActive(true);
    // The object is switched on again first, so that the missing mesh is the only reason left for
    // an empty result.
    b->setMesh(nullptr);
    EXPECT_EQ(frame().opaqueItems, 0) << "no mesh, nothing to draw";
}

TEST_F(RenderSystemTest, EachCameraDrawsTheLayersItsMaskHolds) {
    Camera* world = camera();
    Camera* ui = camera();
    // Lower depth draws first, so this camera makes the second pass.
    ui->depth = 1;
    ui->cullingMask = LayerMask::ofLayer(5);
    cube({0, 0, 3});
    MeshRenderer* onUi = cube({0, 0, 3});
    onUi->gameObject()->setLayer(5);
    FrameData f = RenderSystem::get().buildFrame();
    ASSERT_EQ(f.passes.size(), 2u);
    // A camera's default mask includes layer 5 as well, so the world camera sees both cubes and
    // the other one only its own.
    EXPECT_EQ(f.passes[0].opaque.size(), 2u);
    EXPECT_EQ(f.passes[1].opaque.size(), 1u);
    world->depth = 2;  // now drawn last
    f = RenderSystem::get().buildFrame();
    // The passes have changed places: the first now belongs to the camera limited to layer 5.
    EXPECT_EQ(f.passes[0].opaque.size(), 1u);
}

TEST_F(RenderSystemTest, TransparentItemsGoFarToNearAfterTheOpaqueOnes) {
    camera();
    auto glass = Material::create("Transparent");
    // Made in the order near, far, middle, so neither the order of creation nor its reverse passes
    // for the right one.
    MeshRenderer* nearGlass = cube({0, 0, 2}, glass);
    MeshRenderer* farGlass = cube({0, 0, 9}, glass);
    MeshRenderer* midGlass = cube({0, 0, 5}, glass);
    auto late = Material::create();
    late->setRenderQueue(10);
    // Both solid cubes stand at the same place and this one is made first, so only its queue
    // number can move it to the end.
    MeshRenderer* lateSolid = cube({0, 0, 4}, late);
    MeshRenderer* solid = cube({0, 0, 4});
    FrameData f = RenderSystem::get().buildFrame();
    ASSERT_EQ(f.passes.size(), 1u);
    ASSERT_EQ(f.passes[0].transparent.size(), 3u);
    // The last column of the model matrix holds the position. With the camera at the origin
    // looking along +z, its z is the distance.
    auto z = [](const DrawItem& d) { return d.model[3].z; };
    EXPECT_EQ(z(f.passes[0].transparent[0]), 9);
    EXPECT_EQ(z(f.passes[0].transparent[1]), 5);
    EXPECT_EQ(z(f.passes[0].transparent[2]), 2);
    ASSERT_EQ(f.passes[0].opaque.size(), 2u);
    EXPECT_EQ(f.passes[0].opaque[1].material.get(), late.get()) << "a higher queue draws later";
    (void)nearGlass, (void)farGlass, (void)midGlass, (void)lateSolid, (void)solid;
}

TEST_F(RenderSystemTest, MeshesWhollyOutsideTheViewAreLeftOut) {
    // The camera at the origin looks along +z, 60 degrees from bottom to top (at 5 ahead the top
    // edge is 2.9 up); a unit cube each.
    struct Case {
        const char* where;
        glm::vec3 at;
        glm::vec3 scale;
        bool drawn;
    };
    // The last two rows show that the extent counts, not the centre. At height 3.5 and scale 2 the
    // cube reaches down to 2.5, under the top edge at 2.9. At x = 30 and scale 70 it spans -5 to
    // 65 and surrounds the camera. In the near-plane row the cube ends at z = 0.15, still before
    // that plane.
    const Case cases[] = {
        {"ahead", {0, 0, 5}, glm::vec3(1), true},
        {"behind", {0, 0, -5}, glm::vec3(1), false},
        {"nearer than the near plane", {0, 0, 0.1f}, glm::vec3(0.1f), false},
        {"beyond the far plane", {0, 0, 1100}, glm::vec3(1), false},
        {"far to the right", {20, 0, 5}, glm::vec3(1), false},
        {"far above", {0, 20, 5}, glm::vec3(1), false},
        {"centred past the top edge but reaching in", {0, 3.5f, 5}, glm::vec3(2), true},
        {"centred outside, large enough to cover the view", {30, 0, 5}, glm::vec3(70), true},
    };
    Camera* cam = camera();
    for (const Case& c : cases) {
        MeshRenderer* r = cube(c.at);
        r->transform()->setLocalScale(c.scale);
        FrameData f = RenderSystem::get().buildFrame();
        ASSERT_EQ(f.passes.size(), 1u);
        EXPECT_EQ(f.passes[0].opaque.size(), c.drawn ? 1u : 0u) << c.where;
        // No engine frame runs in this loop, so an ordinary destroy() would leave the cube in
        // place to be counted in the next case.
        destroyImmediate(r->gameObject());
    }
    // Turned to face it, the camera draws what was behind it.
    MeshRenderer* r = cube({0, 0, -5});
    // A half turn about y makes the camera look along -z.
    cam->transform()->setRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    EXPECT_EQ(RenderSystem::get().buildFrame().passes[0].opaque.size(), 1u);
    (void)r;
}

// A renderer remembers where its mesh was last placed; every change that moves the box must show
// in the next frame's culling.
TEST_F(RenderSystemTest, CullingFollowsEveryMoveOfTheMeshOrItsObject) {
    Camera* cam = camera();
    auto* parent = SceneObject::create("Parent");
    MeshRenderer* r = cube({0, 0, 5});
    r->transform()->setParent(parent->transform(), true);
    auto drawn = [] { return RenderSystem::get().buildFrame().passes[0].opaque.size() == 1; };
    // This first build also lets the renderer remember a placement, so that the steps below test
    // whether it is renewed.
    ASSERT_TRUE(drawn());
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    // The test keeps its own pointer, so a later step can change the geometry without going
    // through the renderer.
    std::shared_ptr<Mesh> wide = Mesh::create("Wide");
    // The steps run in order on one scene, each from where the last one left it. Raising the
    // camera by 1.5 keeps the cube in view at 60 degrees, but at 5 degrees the view reaches only
    // about 0.2 up or down at that distance, while the cube's top is 1 below the axis. With the
    // parent at x = 40, scale 100 stretches the cube from -10 to 90, back across the view.
    const Step steps[] = {
        {"camera turned away",
         [&] { cam->transform()->setRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))); }, false},
        {"camera turned back", [&] { cam->transform()->setRotation(glm::quat(1, 0, 0, 0)); }, true},
        {"camera raised a little",
         [&] {
             cam->transform()->setPosition({0, 1.5f, 0});
         },
         true},
        {"camera's view narrowed past it", [&] { cam->fieldOfView = 5; }, false},
        {"camera's view widened again", [&] { cam->fieldOfView = 60; }, true},
        {"camera lowered back",
         [&] {
             cam->transform()->setPosition({0, 0, 0});
         },
         true},
        {"moved out",
         [&] {
             r->transform()->setPosition({0, 0, -5});
         },
         false},
        {"moved back",
         [&] {
             r->transform()->setPosition({0, 0, 5});
         },
         true},
        {"parent moved out",
         [&] {
             parent->transform()->setPosition({40, 0, 0});
         },
         false},
        {"grown over the view", [&] { r->transform()->setLocalScale(glm::vec3(100)); }, true},
        {"shrunk", [&] { r->transform()->setLocalScale(glm::vec3(1)); }, false},
        {"given a mesh that reaches back in",
         [&] {
             // The parent's 40 is added to these points, so x from -45 to -35 lands between -5 and
             // 5, in front of the camera. ASSERT_TRUE returns from this function only, not from
             // the test.
             ASSERT_TRUE(wide->set({{-45, 0, 5}, {-35, 0, 5}, {-40, 1, 5}}, {0, 1, 2}));
             r->setMesh(wide);
         },
         true},
        {"its mesh changed to lie outside",
         [&] {
             // The renderer keeps the same mesh pointer and nothing has moved, so only the mesh
             // itself can tell that its box is different: it now starts at x = 45.
             ASSERT_TRUE(wide->set({{5, 0, 5}, {6, 0, 5}, {5, 1, 5}}, {0, 1, 2}));
         },
         false},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(drawn(), step.drawn) << step.what;
    }
}

// Each camera culls on its own, frame after frame, though a renderer keeps one answer at a time.
TEST_F(RenderSystemTest, TwoCamerasCullTheSameRendererEachTheirWay) {
    Camera* front = camera();
    Camera* back = camera();
    back->depth = 1;
    back->transform()->setRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    MeshRenderer* r = cube({0, 0, 5});
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        FrameData f = RenderSystem::get().buildFrame();
        ASSERT_EQ(f.passes.size(), 2u);
        // Frames 0 and 1 see the same scene, so the second shows that one camera's answer is not
        // reused for the other. The move at the end of frame 1 swaps the results in frame 2.
        EXPECT_EQ(f.passes[0].opaque.size(), frame == 2 ? 0u : 1u);
        EXPECT_EQ(f.passes[1].opaque.size(), frame == 2 ? 1u : 0u);
        if (frame == 1) r->transform()->setPosition({0, 0, -5});
    }
    (void)front;
}

TEST_F(RenderSystemTest, LightsSwitchOnAndOffAndPointLightsAreCapped) {
    camera();
    Light* sun = light(LightType::Directional);
    Light* second = light(LightType::Directional);
    second->color = colors::red;
    std::vector<Light*> lamps;
    // Three more than the limit, so the count below shows the cap and not merely the number of
    // lamps.
    for (int i = 0; i < Light::kMaxPointLights + 3; ++i) lamps.push_back(light(LightType::Point));
    const RenderStats& s = frame();
    EXPECT_TRUE(s.directionalLight);
    EXPECT_EQ(s.pointLights, Light::kMaxPointLights);
    FrameData f = RenderSystem::get().buildFrame();
    // Two directional lights are on, but one is used, not their sum. The first has the default
    // white at full strength.
    EXPECT_EQ(f.lighting.directionalColor, glm::vec3(1)) << "the first directional light that is on";
    sun->setEnabled(false);
    f = RenderSystem::get().buildFrame();
    // Turning off the first light lets the second, red one take its place.
    EXPECT_EQ(f.lighting.directionalColor, glm::vec3(1, 0, 0));
    second->gameObject()->setActive(false);
    for (Light* l : lamps) l->setEnabled(false);
    EXPECT_FALSE(frame().directionalLight);
    EXPECT_EQ(frame().pointLights, 0);
}

TEST_F(RenderSystemTest, BlobShadowFadesWithHeight) {
    camera();
    auto* o = SceneObject::create("Ball");
    auto* shadow = o->addComponent<BlobShadow>();
    shadow->opacity = 0.6f;
    shadow->fadeHeight = 4;
    struct Case {
        float height, opacity;
    };
    // Opacity falls in a straight line up to fadeHeight: at height 2 of 4, half of 0.6 is left,
    // 0.3. From 4 upwards it stays at zero, and below the ground at -1 it is zero too. A shadow
    // with no opacity must not be submitted at all, hence the item count.
    for (Case c : {Case{0, 0.6f}, Case{2, 0.3f}, Case{4, 0}, Case{9, 0}, Case{-1, 0}}) {
        o->transform()->setPosition({0, c.height, 3});
        EXPECT_NEAR(shadow->currentOpacity(), c.opacity, 1e-5) << c.height;
        EXPECT_EQ(frame().transparentItems, c.opacity > 0 ? 1 : 0) << c.height;
    }
}

TEST_F(RenderSystemTest, OverlayDrawersRunEveryFrameAndTheCanvasEmpties) {
    camera();
    int calls = 0;
    // The id is the handle for taking the drawer out again. The calls are counted apart from the
    // batches to show when the function itself runs.
    auto id = RenderSystem::get().addOverlayDrawer([&](Canvas2D& c) {
        ++calls;
        c.drawQuad({0, 0, 10, 10}, Rect::unit(), nullptr, colors::white);
    });
    EXPECT_EQ(frame().overlayBatches, 1);
    EXPECT_EQ(frame().overlayBatches, 1) << "drawn again, not piled up";
    // The canvas is cleared once its batches are drawn; otherwise the second frame would have had
    // the first one's quad as well.
    EXPECT_EQ(RenderSystem::get().canvas().batches().size(), 0u);
    RenderSystem::get().removeOverlayDrawer(id);
    EXPECT_EQ(frame().overlayBatches, 0);
    // Two frames ran while the drawer was in place. The third, after its removal, must not call
    // it.
    EXPECT_EQ(calls, 2);
    // A drawer that throws is logged and the frame goes on.
    RenderSystem::get().addOverlayDrawer([](Canvas2D&) { throw std::runtime_error("broken widget"); });
    // Started before the frame, so that it catches what is logged while the drawer throws.
    bftest::LogCapture log;
    frame();
    EXPECT_TRUE(log.contains(LogChannel::Exception, "broken widget"));
}

TEST_F(RenderSystemTest, AScreenshotOnTheNullBackendReportsWhy) {
    // Both start at the opposite of what is expected, so a callback that is not called, or one
    // that reports success, fails the test.
    bool called = false, ok = true;
    std::string why;
    RenderSystem::get().requestScreenshot("/tmp/never.png", [&](bool done, const std::string& error) {
        called = true, ok = done, why = error;
    });
    bftest::LogCapture log;
    // The request only waits in line; the next frame carries it out and runs the callback, even on
    // failure.
    frame();
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(log.lines(LogChannel::Error).size(), 1u);
}

TEST(Canvas2DTest, BatchesMergeOnlyWhileTextureMaterialAndClipAgree) {
    Canvas2D c;
    auto tex = Texture::solid(2, 2, 0xFFFFFFFFu);
    auto mat = Material::create("UI");
    const Rect r{0, 0, 10, 10};
    // The first two quads share batch 0, and each of the next three differs from the one before in
    // a single point, texture, clip or material, and opens its own. The last two add nothing: one
    // lies outside its clip and the other has no width. That makes 4 batches and 5 quads.
    c.drawQuad(r, Rect::unit(), tex, colors::white);
    c.drawQuad(r, Rect::unit(), tex, colors::red);                          // merges
    c.drawQuad(r, Rect::unit(), nullptr, colors::white);                    // other texture
    c.drawQuad(r, Rect::unit(), nullptr, colors::white, Rect{0, 0, 5, 5});  // clip
    c.drawQuad(r, Rect::unit(), nullptr, colors::white, Rect{0, 0, 5, 5}, mat);
    c.drawQuad(r, Rect::unit(), nullptr, colors::white, Rect{50, 50, 5, 5});  // clipped away
    c.drawQuad({0, 0, 0, 10}, Rect::unit(), nullptr, colors::white);          // empty
    ASSERT_EQ(c.batches().size(), 4u);
    EXPECT_EQ(c.batches()[0].vertices.size(), 8u);
    // Indices count within the batch, so the second quad's vertices are 4 to 7.
    EXPECT_EQ(c.batches()[0].indices.back(), 7u);
    // A null texture is replaced by the shared white one, so the backend has a texture to bind and
    // the vertex colour shows unchanged.
    EXPECT_EQ(c.batches()[1].texture, Texture::white());
    EXPECT_EQ(c.quadCount(), 5u);
}

TEST(Canvas2DTest, TrianglesWithBadIndicesAreDropped) {
    Canvas2D c;
    const Vertex2D v[3] = {};
    // Three vertices allow indices 0 to 2, so 3 points past the end. The other list is not a whole
    // triangle. Each call is dropped and logged separately.
    const std::uint32_t bad[3] = {0, 1, 3};
    const std::uint32_t partial[2] = {0, 1};
    bftest::LogCapture log;
    c.drawTriangles(v, bad, nullptr);
    c.drawTriangles(v, partial, nullptr);
    EXPECT_TRUE(c.batches().empty());
    EXPECT_EQ(log.lines(LogChannel::Error).size(), 2u);
    const Color corners[4] = {colors::red, colors::green, colors::blue, colors::white};
    c.drawGradientQuad({0, 0, 4, 4}, corners);
    // The refused calls left no half-filled batch behind, so this quad has the only one.
    ASSERT_EQ(c.batches().size(), 1u);
    EXPECT_EQ(c.batches()[0].vertices[2].color, colors::blue);
    // The third colour belongs to the corner farthest from the rectangle's origin, at (4, 4).
    EXPECT_EQ(c.batches()[0].vertices[2].position, glm::vec2(4, 4));
}

}  // namespace
