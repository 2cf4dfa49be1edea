// [engine][registry] cameras, renderers, lights, lines and shadows from a template, copied twice

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "tests/engine/registry/RegistryTestBase.h"

namespace {

using bftest::RegistryTest;
using engine::SceneObject;
using glm::vec3;
using glm::vec4;

// Components must be separate for each copy, while the resources behind them, such as materials
// and meshes, must be the same objects. The checks on meshes and materials therefore compare
// pointers and not contents.
TEST_F(RegistryTest, RenderTemplateGivesEachCopyItsCameraMeshLightLineAndShadow) {
    auto copies = twoCopies("Render/Stage");
    // Loaded here by path to have the one shared instance at hand; the box, the tower and the beam
    // must all point to it.
    auto red = engine::Resources::load<engine::Material>("Materials/Red");
    ASSERT_NE(red, nullptr);
    for (SceneObject* copy : copies) {
        ASSERT_NE(copy, nullptr);
        auto* camera = part<engine::Camera>(copy, "Eye");
        ASSERT_NE(camera, nullptr);
        EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
        EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.5f);
        EXPECT_FLOAT_EQ(camera->farClipPlane, 200.0f);
        EXPECT_EQ(camera->backgroundColor, engine::colorFromBytes(0x33, 0x66, 0x99));
        EXPECT_EQ(camera->clearFlags, engine::CameraClear::DepthOnly);
        EXPECT_FLOAT_EQ(camera->depth, 2.0f);
        // The mask is built from the same layer names as in the template, so the test does not
        // depend on which bits those layers have.
        EXPECT_EQ(camera->cullingMask, engine::LayerMask::getMask({"Default", "Building"}));

        auto* box = part<engine::MeshRenderer>(copy, "Box");
        ASSERT_NE(box, nullptr);
        // The name "Cube" leads to the shared primitive, not to a new mesh for each renderer.
        EXPECT_EQ(box->mesh(), engine::MeshPrimitives::shared(engine::PrimitiveType::Cube));
        EXPECT_EQ(box->sharedMaterial(), red);

        // A mesh file: loaded once for both copies, with its vertex colours, flat faces (5 faces,
        // 16 corners of their own) and the material as well.
        auto* tower = part<engine::MeshRenderer>(copy, "Tower");
        ASSERT_NE(tower, nullptr);
        ASSERT_NE(tower->mesh(), nullptr);
        // Loading the path again must give the mesh the renderer already holds, which shows that
        // the template went through the resource cache.
        EXPECT_EQ(tower->mesh(), engine::Resources::load<engine::Mesh>("Meshes/Tower"));
        EXPECT_EQ(tower->mesh()->vertexCount(), 16u);
        // A face with n corners splits into n - 2 triangles, so 5 faces with 16 corners in all
        // give 16 - 2 * 5 = 6 triangles.
        EXPECT_EQ(tower->mesh()->triangleCount(), 6u);
        // One colour for each vertex, matching the vertex count above.
        ASSERT_EQ(tower->mesh()->colors().size(), 16u);
        EXPECT_EQ(tower->sharedMaterial(), red);

        auto* lamp = part<engine::Light>(copy, "Lamp");
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->type, engine::LightType::Point);
        EXPECT_EQ(lamp->color, vec4(1, 0.5f, 0, 1));
        EXPECT_FLOAT_EQ(lamp->intensity, 2.0f);
        EXPECT_FLOAT_EQ(lamp->range, 7.0f);

        auto* beam = part<engine::LineRenderer>(copy, "Beam");
        ASSERT_NE(beam, nullptr);
        // The order of the points matters as well as their values, since the line runs through
        // them in turn.
        EXPECT_EQ(beam->positions(), (std::vector<vec3>{{0, 0, 0}, {1, 2, 3}, {4, 0, 0}}));
        EXPECT_FLOAT_EQ(beam->startWidth, 0.2f);
        EXPECT_FLOAT_EQ(beam->endWidth, 0.05f);
        EXPECT_FLOAT_EQ(beam->widthMultiplier, 2.0f);
        EXPECT_EQ(beam->startColor, vec4(1, 0, 0, 1));
        EXPECT_EQ(beam->endColor, vec4(0, 0, 1, 0.5f));
        EXPECT_FALSE(beam->useWorldSpace);
        EXPECT_EQ(beam->textureMode, engine::LineTextureMode::Tile);
        EXPECT_EQ(beam->sharedMaterial(), red);

        auto* shadow = part<engine::BlobShadow>(copy, "Shadow");
        ASSERT_NE(shadow, nullptr);
        EXPECT_FLOAT_EQ(shadow->size, 1.5f);
        EXPECT_FLOAT_EQ(shadow->opacity, 0.7f);
        EXPECT_FLOAT_EQ(shadow->groundHeight, 0.1f);
        EXPECT_FLOAT_EQ(shadow->fadeHeight, 4.0f);
        EXPECT_NE(shadow->sharedMaterial(), nullptr);  // its own disc material, not listed
    }
    EXPECT_EQ(part<engine::MeshRenderer>(copies[0], "Tower")->mesh(),
              part<engine::MeshRenderer>(copies[1], "Tower")->mesh());
    // Each copy has its own camera; the first one switched on is the main one.
    EXPECT_NE(part<engine::Camera>(copies[0], "Eye"), part<engine::Camera>(copies[1], "Eye"));
    // This rests on twoCopies instantiating the first element before the second; swapping the two
    // there would make the other camera the main one.
    EXPECT_EQ(engine::Camera::main(), part<engine::Camera>(copies[0], "Eye"));
}

}  // namespace
