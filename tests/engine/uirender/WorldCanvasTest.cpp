// [engine][uirender] World-space canvases: laid out in their own plane, drawn with the scene in
// depth order, left out of the overlay; FaceCamera turns things to the camera without lag.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/FaceCamera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"
#include "engine/uirender/WorldCanvasRenderer.h"
#include "tests/engine/uirender/UiRenderFixture.h"

namespace uirendertest {
namespace {

// A world canvas of 200 × 100 units at `at`, 100 units to the metre, with a red 40 × 20 image at
// its centre.
struct WorldPanel {
    ui::Canvas* canvas = nullptr;
    WorldCanvasRenderer* renderer = nullptr;
    ui::Image* image = nullptr;
};

WorldPanel worldPanel(glm::vec3 at, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    WorldPanel p;
    SceneObject* o = ui::createUiObject("WorldPanel");
    p.renderer = o->addComponent<WorldCanvasRenderer>();
    p.canvas = o->getComponent<ui::Canvas>();
    ui::RectTransform* rt = p.canvas->rectTransform();
    rt->setSizeDelta({200, 100});
    rt->setPosition(at);
    rt->setRotation(rotation);
    rt->setLocalScale(glm::vec3(0.01f));
    SceneObject* child = ui::createUiObject("Dot", rt);
    ui::RectTransform* crt = ui::RectTransform::of(child);
    crt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    crt->setSizeDelta({40, 20});
    p.image = child->addComponent<ui::Image>();
    p.image->setColor(Color(1, 0, 0, 1));
    return p;
}

using WorldCanvasTest = UiRenderTest;

TEST_F(WorldCanvasTest, DrawsInItsOwnPlaneAndStaysOutOfTheOverlay) {
    WorldPanel p = worldPanel({3, 2, 5}, Transform::eulerToQuat({20, 30, 0}));
    ASSERT_NE(p.canvas, nullptr);
    EXPECT_TRUE(p.canvas->isWorldSpace());
    ui::Text* label =
        text("Label", {0, 0}, {100, 40}, "+1", 30, Color(1, 1, 1, 1), p.canvas->rectTransform());

    Engine::instance().runFrame(1.0f / 30.0f);
    // The world canvas keeps the place, size and scale it was given.
    ui::RectTransform* rt = p.canvas->rectTransform();
    EXPECT_NEAR(glm::distance(rt->position(), glm::vec3(3, 2, 5)), 0.0f, 1e-5f);
    EXPECT_EQ(rt->sizeDelta(), glm::vec2(200, 100));
    EXPECT_NEAR(rt->localScale().x, 0.01f, 1e-7f);

    // Nothing of it is in the overlay, nor in its hit testing.
    EXPECT_TRUE(ui::DrawList::build().commands.empty());
    for (const auto& layer : ui::Canvas::collectLayers()) EXPECT_NE(layer.canvas, p.canvas);

    // In its own plane the image is centred, in canvas units, whatever the world rotation.
    ui::DrawList list = ui::DrawList::buildWorld(*p.canvas);
    ASSERT_EQ(list.commands.size(), 2u);
    const auto& quad = std::get<ui::DrawQuad>(list.commands[0]);
    const glm::vec2 want[4] = {{-20, -10}, {-20, 10}, {20, 10}, {20, -10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad.corners[i].x, want[i].x, 1e-3f) << i;
        EXPECT_NEAR(quad.corners[i].y, want[i].y, 1e-3f) << i;
    }
    // Text keeps its size in canvas units (not shrunk by the canvas's world scale).
    const auto& drawn = std::get<ui::DrawText>(list.commands[1]);
    EXPECT_FLOAT_EQ(drawn.fontSize, static_cast<float>(label->fontSize()));

    // An overlay canvas is unchanged: its world units are still screen pixels.
    image("Overlay", {50, 60}, {10, 10}, Color(0, 1, 0, 1));
    ui::DrawList overlay = ui::DrawList::build();
    ASSERT_EQ(overlay.commands.size(), 1u);
    EXPECT_NEAR(std::get<ui::DrawQuad>(overlay.commands[0]).bounds.x, 45.0f, 1e-3f);
    // Nor is a canvas that is not world-space given a world list.
    EXPECT_TRUE(ui::DrawList::buildWorld(*canvas).commands.empty());
}

TEST_F(WorldCanvasTest, GoesToTheCameraPassesAsBlendedMeshesFarthestFirst) {
    auto* cam = SceneObject::create("Camera")->addComponent<Camera>();
    WorldPanel near = worldPanel({0, 0, 4});
    WorldPanel far = worldPanel({1, 0, 9});
    Engine::instance().runFrame(1.0f / 30.0f);

    FrameData frame = RenderSystem::get().buildFrame();
    ASSERT_EQ(frame.passes.size(), 1u);
    const auto& items = frame.passes[0].transparent;
    ASSERT_EQ(items.size(), 2u);
    // Sorted with every other transparent thing by distance: the far panel first.
    glm::mat4 farModel = far.canvas->rectTransform()->localToWorldMatrix();
    glm::mat4 nearModel = near.canvas->rectTransform()->localToWorldMatrix();
    EXPECT_EQ(items[0].model, farModel);
    EXPECT_EQ(items[1].model, nearModel);
    EXPECT_FLOAT_EQ(items[1].viewDepth, 4.0f);
    for (const DrawItem& item : items) {
        EXPECT_TRUE(item.material->transparent());
        EXPECT_TRUE(item.material->doubleSided());
        ASSERT_EQ(item.mesh->vertexCount(), 4u);
        ASSERT_EQ(item.mesh->colors().size(), 4u);
        EXPECT_EQ(item.mesh->colors()[0], glm::vec4(1, 0, 0, 1));
    }
    // The image's corners land 0.2 m and 0.1 m from the panel's centre in the world.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& v : items[1].mesh->positions()) {
        glm::vec3 w = glm::vec3(items[1].model * glm::vec4(v, 1));
        lo = glm::min(lo, w), hi = glm::max(hi, w);
    }
    EXPECT_NEAR(lo.x, -0.2f, 1e-4f);
    EXPECT_NEAR(hi.y, 0.1f, 1e-4f);
    EXPECT_NEAR(hi.z, 4.0f, 1e-4f);

    // Switched off, a panel draws nothing; the camera's culling mask applies as to any renderer.
    far.renderer->setEnabled(false);
    near.canvas->gameObject()->setLayer(5);
    cam->cullingMask = LayerMask::all();
    cam->cullingMask.value &= ~(1u << 5);
    Engine::instance().runFrame(1.0f / 30.0f);
    EXPECT_TRUE(RenderSystem::get().buildFrame().passes[0].transparent.empty());
}

// Moves the camera in LateUpdate, as a camera that follows a character does.
class LateTurn : public ComponentBase<LateTurn> {
  public:
    Transform* eye = nullptr;
    glm::quat to{1, 0, 0, 0};
    void LateUpdate() override { eye->setRotation(to); }
};

TEST_F(WorldCanvasTest, FaceCameraTakesTheCameraTurnOfTheSameFrame) {
    SceneObject* eye = SceneObject::create("Eye");
    eye->setTag("MainCamera");
    eye->addComponent<Camera>();
    auto* mover = SceneObject::create("Mover")->addComponent<LateTurn>();
    mover->eye = eye->transform();
    mover->to = Transform::eulerToQuat({40, 30, 0});

    auto* board = SceneObject::create("Board")->addComponent<FaceCamera>();
    auto* standing = SceneObject::create("Standing")->addComponent<FaceCamera>();
    standing->upright = true;
    Engine::instance().runFrame(1.0f / 30.0f);

    // The frame drawn shows the board turned as the camera ended the frame, not a frame late.
    glm::quat cam = eye->transform()->rotation();
    EXPECT_NEAR(std::abs(glm::dot(board->transform()->rotation(), cam)), 1.0f, 1e-5f);
    // Upright: stands straight, heading where the camera heads.
    glm::vec3 up = standing->transform()->up();
    glm::vec3 forward = standing->transform()->forward();
    glm::vec3 camForward = eye->transform()->forward();
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(glm::normalize(glm::vec2(forward.x, forward.z)),
                         glm::normalize(glm::vec2(camForward.x, camForward.z))),
                1.0f, 1e-5f);

    // A named camera wins over the main one; with no camera at all nothing turns.
    auto* other = SceneObject::create("Other")->addComponent<Camera>();
    other->transform()->setRotation(Transform::eulerToQuat({0, 90, 0}));
    board->camera = Ref<Camera>(other);
    EXPECT_TRUE(board->turn());
    EXPECT_NEAR(std::abs(glm::dot(board->transform()->rotation(), other->transform()->rotation())), 1.0f,
                1e-5f);
    board->camera = {};
    eye->setActive(false);
    EXPECT_FALSE(board->turn());
}

using WorldCanvasGlTest = UiGlTest;

TEST_F(WorldCanvasGlTest, HiddenBehindTheSceneAndShownInFrontOfIt) {
    auto green = Material::create("Unlit");
    green->setColor(Color(0, 1, 0, 1));
    SceneObject* wall = SceneObject::create("Wall");
    wall->addComponent<MeshRenderer>(MeshPrimitives::shared(PrimitiveType::Cube), green);
    wall->transform()->setPosition({0, 0, 4});

    WorldPanel p = worldPanel({0, 0, 5});
    p.image->rectTransform()->setSizeDelta({60, 60});
    draw();
    EXPECT_TRUE(at(kWidth / 2, kHeight / 2).is(0, 255, 0)) << "the wall hides the panel behind it";

    p.canvas->rectTransform()->setPosition({0, 0, 3});
    draw();
    EXPECT_TRUE(at(kWidth / 2, kHeight / 2).is(255, 0, 0)) << "the panel in front of the wall shows";
    // The panel is a 0.6 m square 3 m away: about 0.6 / (2 · 3 · tan 30°) of the height.
    int red = count(0, kHeight / 2, kWidth, kHeight / 2 + 1, [](Pixel px) { return px.is(255, 0, 0); });
    EXPECT_NEAR(red, 0.6 / (6 * std::tan(glm::radians(30.0))) * kHeight, 3);
}

}  // namespace
}  // namespace uirendertest
