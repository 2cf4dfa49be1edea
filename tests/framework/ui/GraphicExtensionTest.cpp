/*
 * Runs four single-channel setters on an image and their counterparts on a plain colour from one
 * table of function pointers, and expects the same result from both. The image gets the start
 * colour back before each row, so no row builds on the one before it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "framework/extension/SceneObjectExtension.h"
#include "framework/ui/GraphicExtension.h"
#include "tests/framework/ui/UiTestBase.h"

namespace {

using BaseFramework::ColorExtension;
using BaseFramework::UI::GraphicExtension;

class GraphicExtensionTest : public uifw::UiFrameworkTest {};

// Each setter replaces its own channel only, on a graphic and on a plain colour alike.
TEST_F(GraphicExtensionTest, OneChannelChangesTheOthersStay) {
    // Four different values, none of them the 0.9 written later, so a setter that hits the wrong
    // channel cannot pass.
    const glm::vec4 start(0.1f, 0.2f, 0.3f, 0.4f);
    struct Case {
        GraphicExtension::G* (*onGraphic)(GraphicExtension::G*, float);
        glm::vec4 (*onColor)(glm::vec4, float);
        glm::vec4 expected;
    };
    const Case cases[] = {
        {GraphicExtension::ColorRed, ColorExtension::NewR, {0.9f, 0.2f, 0.3f, 0.4f}},
        {GraphicExtension::ColorGreen, ColorExtension::NewG, {0.1f, 0.9f, 0.3f, 0.4f}},
        {GraphicExtension::ColorBlue, ColorExtension::NewB, {0.1f, 0.2f, 0.9f, 0.4f}},
        {GraphicExtension::ColorAlpha, ColorExtension::NewA, {0.1f, 0.2f, 0.3f, 0.9f}},
    };
    auto* image = engine::SceneObject::create("Icon")->addComponent<engine::ui::Image>();
    for (const Case& c : cases) {
        GraphicExtension::Color(image, start);
        EXPECT_EQ(c.onGraphic(image, 0.9f), image);
        EXPECT_EQ(image->color(), c.expected);
        EXPECT_EQ(c.onColor(start, 0.9f), c.expected);
        // Without a graphic the setter does nothing and returns null.
        EXPECT_EQ(c.onGraphic(nullptr, 0.9f), nullptr);
    }
}

}  // namespace
