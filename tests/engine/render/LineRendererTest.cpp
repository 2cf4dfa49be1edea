// [engine][render][line] The camera-facing strip of a line.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/LineRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Builds line strips into a fresh Mesh for a chosen eye position and reads the arrays back, so no
// frame has to be drawn. The tests get their renderer from line(), which puts it on a new scene
// object, then set points and widths before calling buildStrip. Vertices come in pairs: point n
// owns vertices 2n and 2n + 1, one on each edge of the strip.
class LineRendererTest : public bftest::EngineTest {
  protected:
    LineRenderer* line() { return SceneObject::create("Line")->addComponent<LineRenderer>(); }
};

TEST_F(LineRendererTest, StripHasTwoVerticesPerPointAndBlendsWidthAndColour) {
    LineRenderer* l = line();
    l->setPositions({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    l->startWidth = 0.2f, l->endWidth = 1.0f;
    l->startColor = colors::red, l->endColor = colors::blue;
    auto mesh = Mesh::create();
    l->buildStrip({0, 0, -10}, *mesh);
    ASSERT_EQ(mesh->vertexCount(), 6u);
    EXPECT_EQ(mesh->triangleCount(), 4u);
    auto width = [&](size_t point) {
        return glm::length(mesh->positions()[2 * point + 1] - mesh->positions()[2 * point]);
    };
    EXPECT_NEAR(width(0), 0.2f, 1e-5);
    // The blend follows distance, not the point's number: the middle point lies 1 of 3 units
    // along, so its width is 0.2 + 0.8 / 3, about 0.467. Counting points would give 0.6.
    EXPECT_NEAR(width(1), 0.2f + 0.8f / 3, 1e-5) << "one third of the length along";
    EXPECT_NEAR(width(2), 1.0f, 1e-5);
    // Seen from -z, the strip spreads along y (across the line, in the view plane).
    EXPECT_NEAR(std::abs(mesh->positions()[0].y), 0.1f, 1e-5);
    EXPECT_NEAR(mesh->positions()[0].z, 0, 1e-5);
    EXPECT_EQ(mesh->colors()[0], colors::red);
    EXPECT_EQ(mesh->colors()[5], colors::blue);
    // Vertex 2 is the first of the middle point's pair, and u is the same fraction of the length
    // as the width used.
    EXPECT_NEAR(mesh->uvs()[2].x, 1.0f / 3, 1e-5);
}

TEST_F(LineRendererTest, TiledTextureRepeatsPerWidthAndLocalPointsFollowTheObject) {
    LineRenderer* l = line();
    l->setPositions({{0, 0, 0}, {2, 0, 0}});
    l->setWidth(0.5f);
    l->textureMode = LineTextureMode::Tile;
    l->useWorldSpace = false;
    l->transform()->setPosition({0, 0, 5});
    auto mesh = Mesh::create();
    l->buildStrip({0, 0, 0}, *mesh);
    // A length of 2 at width 0.5 holds four repeats, so u reaches 4 at the second point.
    EXPECT_NEAR(mesh->uvs()[2].x, 4.0f, 1e-5);
    EXPECT_NEAR(mesh->positions()[0].z, 5.0f, 1e-5);
}

TEST_F(LineRendererTest, PositionCountGrowsWithTheLastPointAndIgnoresBadIndices) {
    LineRenderer* l = line();
    l->setPositionCount(2);
    l->setPosition(1, {1, 2, 3});
    l->setPositionCount(4);
    // Added points copy the last one there was, here point 1.
    EXPECT_EQ(l->getPosition(3), glm::vec3(1, 2, 3));
    l->setPosition(4, {9, 9, 9});
    l->setPosition(-1, {9, 9, 9});
    // With four points the valid indices are 0 to 3; a read outside them gives zero, and the two
    // writes above changed nothing.
    EXPECT_EQ(l->getPosition(4), glm::vec3(0));
    // A negative count is taken as zero, and an empty line must still build, giving an empty mesh.
    l->setPositionCount(-3);
    EXPECT_EQ(l->positionCount(), 0);
    auto mesh = Mesh::create();
    l->buildStrip({0, 0, -1}, *mesh);
    EXPECT_EQ(mesh->vertexCount(), 0u);
}

TEST_F(LineRendererTest, PointsSeenEndOnKeepAStrip) {
    LineRenderer* l = line();
    // The eye lies on the line's axis: no side direction can be had from the view.
    l->setPositions({{0, 0, 1}, {0, 0, 2}, {0, 0, 2}});
    auto mesh = Mesh::create();
    l->buildStrip({0, 0, 0}, *mesh);
    for (const glm::vec3& p : mesh->positions()) {
        ASSERT_FALSE(std::isnan(p.x));
        ASSERT_FALSE(std::isnan(p.y));
    }
    // No width was set, so 0.1 is the default one. The strip must keep it although both the view
    // and the repeated last point offer only zero-length vectors to work from.
    EXPECT_NEAR(glm::length(mesh->positions()[1] - mesh->positions()[0]), 0.1f, 1e-5);
}

}  // namespace
