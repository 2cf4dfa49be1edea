// [engine][uirender][screen] The camera, the interface and the input share one screen: a world
// point the camera projects lands on the interface element placed at its screen point, the
// element is drawn there, and a touch there hits the element and looks at the same world point.

#include <gtest/gtest.h>

#include <variant>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/uirender/UiRenderFixture.h"

namespace uirendertest {
namespace {

using ScreenAgreementTest = UiRenderTest;

// The centre of the quad the overlay draws for `image`.
std::optional<glm::vec2> drawnCentre(const ui::Image* image) {
    for (const ui::DrawCommand& c : ui::DrawList::build().commands)
        if (const auto* q = std::get_if<ui::DrawQuad>(&c); q && q->source == image) return q->bounds.center();
    return std::nullopt;
}

float distanceToRay(glm::vec3 point, const Ray& ray) {
    glm::vec3 d = glm::normalize(ray.direction);
    glm::vec3 v = point - ray.origin;
    return glm::length(v - d * glm::dot(v, d));
}

TEST_F(ScreenAgreementTest, AWorldPointAnInterfaceElementAndATouchMeetOnEveryScreen) {
    struct Case {
        glm::ivec2 screen;
        glm::vec3 world;
    };
    // The camera looks down at the origin from behind and above, as the game's camera does.
    const Case cases[] = {
        {{450, 800}, {0, 0, 0}},       // the window's own size
        {{1080, 2340}, {0, 0, 0}},     // a tall phone: the old centre (225, 400) is far off
        {{1080, 2340}, {2.5f, 0, 3}},  // off centre, up and to the right
        {{1536, 2048}, {-3, 0, -1}},   // a tablet, down and to the left
        {{2340, 1080}, {4, 0.5f, 2}},  // on its side
        {{750, 1334}, {-1.5f, 1, 4}},  // the interface's reference size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " world (" << c.world.x << ", "
                                        << c.world.y << ", " << c.world.z << ")");
        Engine::reset();
        InputSystem::get();
        UiRenderSystem::install();
        Screen::setSize(c.screen.x, c.screen.y);
        auto* camObject = SceneObject::create("Main Camera");
        camObject->setTag("MainCamera");
        Camera* cam = camObject->addComponent<Camera>();
        cam->fieldOfView = 48;
        camObject->transform()->setPosition({0, 11, -9.5f});
        camObject->transform()->lookAt({0, 0, 0});

        SceneObject* root = ui::createUiObject("Canvas");
        root->addComponent<ui::Canvas>();
        root->addComponent<ui::CanvasScaler>();
        ui::EventSystem* events = ui::EventSystem::ensure();

        glm::vec3 projected = cam->worldToScreenPoint(c.world);
        glm::vec2 s(projected);
        glm::vec3 viewport = cam->worldToViewportPoint(c.world);
        // The camera's screen is the screen.
        EXPECT_EQ(cam->pixelWidth(), c.screen.x);
        EXPECT_EQ(cam->pixelHeight(), c.screen.y);
        EXPECT_NEAR(s.x / static_cast<float>(c.screen.x), viewport.x, 1e-4f);
        EXPECT_NEAR(s.y / static_cast<float>(c.screen.y), viewport.y, 1e-4f);

        // An element placed at the projected point, in the canvas's own units.
        auto* canvasRect = ui::RectTransform::of(root);
        ui::Canvas::updateLayouts();
        glm::vec2 local;
        ASSERT_TRUE(
            ui::RectTransformUtility::screenPointToLocalPointInRectangle(canvasRect, s, nullptr, local));
        SceneObject* marker = ui::createUiObject("Marker", canvasRect);
        auto* markerRect = ui::RectTransform::of(marker);
        markerRect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        markerRect->setSizeDelta({40, 40});
        markerRect->setAnchoredPosition(local);
        auto* image = marker->addComponent<ui::Image>();
        ui::Canvas::updateLayouts();

        // It sits where the camera sees the point: the same share of the screen.
        glm::vec2 centre(markerRect->position());
        EXPECT_NEAR(centre.x / static_cast<float>(c.screen.x), viewport.x, 1e-4f);
        EXPECT_NEAR(centre.y / static_cast<float>(c.screen.y), viewport.y, 1e-4f);
        EXPECT_TRUE(ui::RectTransformUtility::rectangleContainsScreenPoint(markerRect, s));
        std::optional<glm::vec2> drawn = drawnCentre(image);
        ASSERT_TRUE(drawn);
        EXPECT_NEAR(glm::distance(*drawn, s), 0.0f, 0.05f);

        // A finger on that point touches the element, and the camera looks through it at the
        // world point.
        Input::pushTouch(0, RawTouch::Down, s);
        Engine::instance().runFrame(1.0f / 30.0f);
        ASSERT_EQ(Input::touchCount(), 1);
        glm::vec2 touched = Input::getTouch(0).position;
        EXPECT_EQ(touched, s);
        EXPECT_TRUE(events->isPointerOverGameObject(0));
        std::vector<ui::RaycastResult> hits = events->raycastAll(touched);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject.get(), marker);
        EXPECT_NEAR(distanceToRay(c.world, cam->screenPointToRay(touched)), 0.0f, 1e-3f);
        Input::pushTouch(0, RawTouch::Up, s);
    }
}

}  // namespace
}  // namespace uirendertest
