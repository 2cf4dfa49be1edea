// [engine][render] The 2D pass reuses its batches' arrays from frame to frame: a frame drawn after
// clear() shows only its own draws, with its own textures, materials and clips.

#include <gtest/gtest.h>

#include "engine/render/Canvas2D.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

TEST(Canvas2DTest, AFrameAfterClearKeepsNothingOfTheLastButItsCapacity) {
    auto pageA = Texture::solid(4, 4, 0xffffffffu);
    auto pageB = Texture::solid(4, 4, 0xffffffffu);
    auto grey = Material::create("UI");
    Canvas2D c;
    c.drawQuad({0, 0, 10, 10}, {0, 0, 1, 1}, pageA, colors::white, Rect{0, 0, 5, 5});
    c.drawQuad({0, 0, 10, 10}, {0, 0, 1, 1}, pageA, colors::white, Rect{0, 0, 5, 5});
    c.drawQuad({20, 0, 10, 10}, {0, 0, 1, 1}, nullptr, colors::white, std::nullopt, grey);
    ASSERT_EQ(c.batches().size(), 2u);
    const Vertex2D* firstArray = c.batches()[0].vertices.data();
    c.clear();
    EXPECT_TRUE(c.batches().empty());
    EXPECT_EQ(c.quadCount(), 0u);

    c.drawQuad({1, 2, 3, 4}, {0, 0, 1, 1}, pageB, Color(1, 0, 0, 1));
    ASSERT_EQ(c.batches().size(), 1u);
    const Batch2D& b = c.batches()[0];
    EXPECT_EQ(b.vertices.data(), firstArray);  // the first batch's arrays came back
    EXPECT_EQ(b.texture, pageB);
    EXPECT_EQ(b.material, nullptr);
    EXPECT_FALSE(b.clip.has_value());
    ASSERT_EQ(b.vertices.size(), 4u);
    EXPECT_EQ(b.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(b.vertices[0].position, glm::vec2(1, 2));
    EXPECT_EQ(b.vertices[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(c.quadCount(), 1u);
}

}  // namespace
