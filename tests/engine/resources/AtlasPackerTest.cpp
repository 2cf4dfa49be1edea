// [engine][resources] packing single pictures into an atlas that loads back frame for frame

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/resources/AtlasPacker.h"
#include "engine/resources/SpriteAtlas.h"

namespace {

using engine::AtlasImage;
using engine::AtlasPacker;

// A picture whose every pixel carries its image number, x and y.
AtlasImage picture(std::string name, int w, int h, std::uint8_t id) {
    // The pixels start empty and are filled below; the pivot defaults to the centre.
    AtlasImage img{std::move(name), w, h, {}, {0.5f, 0.5f}};
    // Rows are written from the top down, four bytes per pixel. The coordinates are cut to one
    // byte, so they stay distinct only for sides up to 256.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.rgba.insert(img.rgba.end(), {id, std::uint8_t(x), std::uint8_t(y), 255});
    return img;
}

// Each frame is widened by the padding, so a gap of exactly the padding counts as apart. With a at
// x 0, 10 wide and padding 2, b at 12 is clear on that axis while b at 11 is not.
bool overlap(const engine::AtlasFrame& a, const engine::AtlasFrame& b, int padding) {
    return a.x < b.x + b.width + padding && b.x < a.x + a.width + padding && a.y < b.y + b.height + padding &&
           b.y < a.y + a.height + padding;
}

TEST(AtlasPackerTest, FramesFitWithoutOverlapAndLoadBackWithTheirPixels) {
    std::vector<AtlasImage> images = {picture("btn13", 10, 6, 1), picture("icn08", 4, 4, 2),
                                      picture("7", 3, 9, 3), picture("wide", 17, 2, 4)};
    // One pivot away from the centre shows that pivots survive the trip through JSON and are not
    // just defaults.
    images[1].pivot = {0.5f, 0.0f};
    auto packed = AtlasPacker::pack(images, 2, 64);
    ASSERT_TRUE(packed.ok()) << packed.error;
    EXPECT_EQ(packed.width & (packed.width - 1), 0);  // powers of two
    EXPECT_EQ(packed.height & (packed.height - 1), 0);
    ASSERT_EQ(packed.frames.size(), 4u);
    for (size_t i = 0; i < packed.frames.size(); ++i) {
        const auto& f = packed.frames[i];
        EXPECT_LE(f.x + f.width, packed.width) << f.name;
        EXPECT_LE(f.y + f.height, packed.height) << f.name;
        // Starting at i + 1 compares each pair once and never a frame with itself.
        for (size_t j = i + 1; j < packed.frames.size(); ++j)
            EXPECT_FALSE(overlap(f, packed.frames[j], 2)) << f.name << " and " << packed.frames[j].name;
    }

    // From here the packed result goes the way a game would load it: pixels into a texture, frame
    // list into JSON, and both into an atlas.
    auto texture = engine::Texture::fromRgba(packed.width, packed.height, packed.rgba, "Packed");
    std::string error;
    auto atlas =
        engine::SpriteAtlas::fromJson("Packed", AtlasPacker::toJson(packed, "Packed.png"), texture, error);
    ASSERT_NE(atlas, nullptr) << error;
    // Sprites are looked up by name because the packer need not keep the input order.
    for (const AtlasImage& img : images) {
        auto sprite = atlas->getSprite(img.name);
        ASSERT_NE(sprite, nullptr) << img.name;
        EXPECT_EQ(sprite->rect.width, img.width);
        EXPECT_EQ(sprite->rect.height, img.height);
        EXPECT_EQ(sprite->pivot, img.pivot);
        // Corners of the frame, read back through the sprite's lower-left rectangle.
        int left = static_cast<int>(sprite->rect.x);
        // Sprites measure y from the bottom, but pixel() counts rows from the top. In an atlas 32
        // high, a sprite 6 high at y 26 starts at row 0.
        int top = packed.height - static_cast<int>(sprite->rect.y) - img.height;
        std::uint8_t id = img.rgba[0];
        EXPECT_EQ(texture->pixel(left, top), std::uint32_t(id) << 24 | 0xffu) << img.name;
        // The opposite corner proves size and orientation together: for "btn13", 10x6 with id 1,
        // it must read 0x010905ff. A flipped or shifted frame would show other coordinates.
        EXPECT_EQ(texture->pixel(left + img.width - 1, top + img.height - 1),
                  std::uint32_t(id) << 24 | std::uint32_t(img.width - 1) << 16 |
                      std::uint32_t(img.height - 1) << 8 | 0xffu)
            << img.name;
    }
}

TEST(AtlasPackerTest, SameInputGivesTheSameBytes) {
    // The same two pictures are given in opposite orders, so the layout must not depend on the
    // order of the input. Padding and largest side are left at their defaults.
    auto a = AtlasPacker::pack({picture("a", 5, 5, 1), picture("b", 3, 7, 2)});
    auto b = AtlasPacker::pack({picture("b", 3, 7, 2), picture("a", 5, 5, 1)});
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.rgba, b.rgba);
    // The frame list has to match as well as the pixels, since it tells the loader where each
    // picture lies.
    EXPECT_EQ(AtlasPacker::toJson(a, "x.png"), AtlasPacker::toJson(b, "x.png"));
}

TEST(AtlasPackerTest, RefusesWhatCannotBePacked) {
    struct Case {
        const char* what;
        std::vector<AtlasImage> images;
        int maxSide;
        const char* error;
    };
    AtlasImage broken = picture("broken", 2, 2, 1);
    // A 2x2 picture needs 16 bytes, and this leaves 15.
    broken.rgba.pop_back();
    // In "too many" each picture would fit alone, but two side by side already need 40 + 2 + 40 =
    // 82 of the 64 pixels. Names must be unique because sprites are found by them after loading.
    const Case cases[] = {
        {"nothing", {}, 64, "no pictures"},
        {"too big", {picture("big", 100, 10, 1)}, 64, "do not fit in 64x64"},
        {"too many",
         {picture("a", 40, 40, 1), picture("b", 40, 40, 2), picture("c", 40, 40, 3)},
         64,
         "do not fit"},
        {"same name", {picture("a", 2, 2, 1), picture("a", 3, 3, 2)}, 64, "two pictures are named \"a\""},
        {"short pixels", {broken}, 64, "wrong number of bytes"},
    };
    for (const auto& c : cases) {
        auto packed = AtlasPacker::pack(c.images, 2, c.maxSide);
        EXPECT_FALSE(packed.ok()) << c.what;
        // Only part of the message is compared, so its wording around that part may change.
        EXPECT_NE(packed.error.find(c.error), std::string::npos) << c.what << ": " << packed.error;
    }
}

}  // namespace
