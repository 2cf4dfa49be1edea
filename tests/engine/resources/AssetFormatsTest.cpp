// [engine][resources] atlases, sprites, clips and materials

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "tests/engine/resources/ResourceTestBase.h"

namespace {

using bftest::LogCapture;
using bftest::ResourceTest;
using engine::LogChannel;
using engine::Resources;

// These tests check how atlases, sprites, sound clips and materials are read and shared. Those
// built on ResourceTest load fixtures by path through Resources and also check which object comes
// back, since repeated loads should share one. The plain tests give the WAV parser and the atlas
// reader bytes or JSON built in place, to reach malformed input without fixture files. Atlas files
// measure y from the top of the picture while sprite rectangles measure it from the bottom, so
// expected values here are flipped.
TEST_F(ResourceTest, AtlasFramesCountFromTheTopLeftInTheFileAndFromTheLowerLeftInSprites) {
    auto atlas = Resources::load<engine::SpriteAtlas>("SpriteAtlas/ItemAtlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name(), "ItemAtlas");
    // The names come in text order, not number order, so "1001" stands before "7".
    EXPECT_EQ(atlas->spriteNames(), (std::vector<std::string>{"1001", "7"}));
    auto seven = atlas->getSprite("7");
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->rect, (engine::Rect{0, 0, 4, 4}));
    EXPECT_EQ(seven->pivot, glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(seven->texture, atlas->texture());
    auto wide = atlas->getSprite("1001");
    ASSERT_NE(wide, nullptr);
    // y 0, height 3 from the top of a 4-pixel picture starts 1 pixel above its bottom.
    EXPECT_EQ(wide->rect, (engine::Rect{4, 1, 4, 3}));
    EXPECT_EQ(wide->pivot, glm::vec2(0.5f, 0.5f));
    // The uv rectangle is the pixel rectangle divided by the 8x4 picture: 4/8, 1/4, 4/8 and 3/4.
    EXPECT_EQ(wide->uvRect(), (engine::Rect{0.5f, 0.25f, 0.5f, 0.75f}));
    // The left frame is the green half of the picture, the right one the white half.
    EXPECT_EQ(atlas->texture()->pixel(0, 0), 0x00ff00ffu);
    // Pixels read as one number with red in the highest byte and alpha in the lowest, so opaque
    // green is 0x00ff00ff.
    EXPECT_EQ(atlas->texture()->pixel(7, 3), 0xffffffffu);
    EXPECT_EQ(atlas->getSprite("nope"), nullptr);
}

TEST_F(ResourceTest, AtlasFrameReferenceGivesTheAtlasSprite) {
    auto atlas = Resources::load<engine::SpriteAtlas>("SpriteAtlas/ItemAtlas");
    ASSERT_NE(atlas, nullptr);
    // The atlas may be named with or without its folder. Comparing pointers shows that both forms
    // give the atlas's own sprite and not a copy.
    EXPECT_EQ(Resources::load<engine::Sprite>("ItemAtlas:7"), atlas->getSprite("7"));
    EXPECT_EQ(Resources::load<engine::Sprite>("SpriteAtlas/ItemAtlas:1001"), atlas->getSprite("1001"));
    auto seven = Resources::load<engine::Sprite>("ItemAtlas:7");
    // The reported path is the full one, even though the sprite was asked for by the short form.
    EXPECT_EQ(Resources::pathOf(seven.get()), "SpriteAtlas/ItemAtlas:7");

    // Frames handed out by reference do not keep the atlas's picture in memory once the atlas
    // is unloaded and nobody holds them.
    std::weak_ptr<engine::Texture> picture = atlas->texture();
    // Both local owners have to go before the unload, since either would keep the picture alive
    // and the weak pointer would not expire.
    seven.reset();
    atlas.reset();
    EXPECT_TRUE(Resources::unload<engine::SpriteAtlas>("SpriteAtlas/ItemAtlas"));
    EXPECT_TRUE(picture.expired());

    LogCapture log;
    // The atlas was unloaded above, so this request reads it again before finding that the frame
    // is missing.
    EXPECT_EQ(Resources::load<engine::Sprite>("ItemAtlas:nope"), nullptr);
    EXPECT_EQ(Resources::load<engine::Sprite>("Missing:7"), nullptr);
    EXPECT_EQ(Resources::load<engine::Sprite>("../Up:7"), nullptr);
    // Each of the three failures logs exactly one entry, with no second message from the atlas
    // load underneath.
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_TRUE(log.contains(LogChannel::Error, "no frame \"nope\""));
    EXPECT_TRUE(log.contains(LogChannel::Error, "SpriteAtlas/Missing: not found"));
    EXPECT_TRUE(log.contains(LogChannel::Error, "climbs out"));
}

TEST_F(ResourceTest, WavClipsKnowTheirLength) {
    auto blast = Resources::load<engine::AudioClip>("Audio/blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_DOUBLE_EQ(blast->length(), 0.5);  // 4000 frames at 8000 Hz
    EXPECT_EQ(blast->name(), "blast");
    auto stereo = Resources::load<engine::AudioClip>("Audio/stereo");
    ASSERT_NE(stereo, nullptr);
    EXPECT_DOUBLE_EQ(stereo->length(), 0.5);  // 22050 frames of 2 x 16 bits at 44100 Hz
    // The clip keeps the entire file, header included, so its size equals the file's size and not
    // that of the samples.
    EXPECT_EQ(stereo->bytes().size(),
              bftest::readBytes(bftest::fixturePath("fixtures/Audio/stereo.wav")).size());
}

// Declared ahead because wavBytes calls it before its definition.
std::string le32(std::uint32_t v);

std::vector<std::uint8_t> wavBytes(std::vector<std::string> chunks) {
    // The RIFF size is always 36, whatever chunks follow. That fits only a format chunk and an
    // empty data chunk (4 + 24 + 8), so the accepted cases also show that the parser does not
    // depend on it.
    std::string all = "RIFF" + le32(36) + "WAVE";
    for (auto& c : chunks) all += c;
    return {all.begin(), all.end()};
}

// Writes the lowest byte first, so 200 becomes C8 00 00 00. The braces build the string from four
// chars, which keeps zero bytes.
std::string le32(std::uint32_t v) {
    return {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24)};
}
std::string fmtChunk(int channels, int rate, int block) {
    // The explicit lengths keep the zero bytes that would otherwise end the literals. Channels and
    // block size go into the low byte of a two-byte field, so they must stay small. The body comes
    // to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, matching the size written before it.
    std::string body = std::string("\x01\x00", 2) + char(channels) + '\0' + le32(rate) + le32(rate * block) +
                       char(block) + '\0' + std::string("\x10\x00", 2);
    return "fmt " + le32(16) + body;
}
// The declared size and the real number of bytes are separate so that a case can make them
// disagree.
std::string dataChunk(std::uint32_t declared, size_t real) {
    return "data" + le32(declared) + std::string(real, '\0');
}

TEST(WavHeaderTest, ReadsOrRefusesHeaders) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool ok;
        double seconds;
    };
    // Seconds are data bytes / frame size / rate: 200 / 2 / 100 = 1.0, and with only 50 bytes
    // present 0.25. A chunk of odd length is followed by a pad byte, which must be skipped to find
    // the next one. A frame size of 0 would divide by zero. A chunk size of 0xffffffff added to a
    // 32-bit position would wrap to a small number and send the reader backwards.
    const Case cases[] = {
        {"plain", wavBytes({fmtChunk(1, 100, 2), dataChunk(200, 200)}), true, 1.0},
        {"odd chunk padded before data",
         wavBytes({"LIST" + le32(3) + "abc" + '\0', fmtChunk(1, 100, 2), dataChunk(100, 100)}), true, 0.5},
        {"declared size beyond the file counts what is there",
         wavBytes({fmtChunk(1, 100, 2), dataChunk(1000000, 50)}), true, 0.25},
        {"empty", {}, false, 0},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0},
        {"data before format", wavBytes({dataChunk(4, 4), fmtChunk(1, 100, 2)}), false, 0},
        {"zero frame size", wavBytes({fmtChunk(1, 100, 0), dataChunk(4, 4)}), false, 0},
        {"no data", wavBytes({fmtChunk(1, 100, 2)}), false, 0},
        {"truncated format", wavBytes({"fmt " + le32(16) + "abc"}), false, 0},
        {"chunk size wraps around", wavBytes({"JUNK" + le32(0xffffffffu), fmtChunk(1, 100, 2)}), false, 0},
    };
    for (const auto& c : cases) {
        engine::WavInfo info;
        std::string error;
        EXPECT_EQ(engine::AudioClip::parseWav(c.bytes, info, error), c.ok) << c.what << ": " << error;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(info.lengthSeconds, c.seconds) << c.what;
        } else {
            // A refusal must always come with a reason.
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
}

TEST_F(ResourceTest, MaterialFileSetsEveryProperty) {
    auto mat = Resources::load<engine::Material>("Shader/Gray");
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->shader(), "UI/Gray");
    EXPECT_FLOAT_EQ(mat->color().r, 1.0f);
    // The alpha comes from a byte, 128 of 255 or about 0.502, and not from an exact half.
    EXPECT_NEAR(mat->color().a, 128.0f / 255.0f, 1e-6);
    // The material holds the shared texture: loading it by its own path gives the same object.
    EXPECT_EQ(mat->mainTexture(), Resources::load<engine::Texture>("Textures/Red"));
    EXPECT_EQ(mat->mainTextureOffset(), glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(mat->mainTextureScale(), glm::vec2(2, 3));
    EXPECT_FLOAT_EQ(mat->getFloat("_Factor1"), 5);
    EXPECT_TRUE(mat->hasFloat("_Factor2"));
    EXPECT_EQ(mat->getVector("_Origin"), glm::vec4(1, 2, 400, 0));
    EXPECT_EQ(mat->getColor("_Tint"), glm::vec4(0, 1, 0, 1));
}

TEST_F(ResourceTest, OwnCopyOfAMaterialLeavesTheSharedOneAlone) {
    auto shared = Resources::load<engine::Material>("Shader/Gray");
    ASSERT_NE(shared, nullptr);
    // Copying the object, not the pointer, gives the new material its own property values.
    auto own = std::make_shared<engine::Material>(*shared);
    own->setFloat("_Factor1", 4);
    own->setVector("_Origin", {0, 0, 0, 0});
    EXPECT_FLOAT_EQ(shared->getFloat("_Factor1"), 5);
    EXPECT_EQ(shared->getVector("_Origin"), glm::vec4(1, 2, 400, 0));
    // The cache must still hand out the original, not the changed copy.
    EXPECT_EQ(Resources::load<engine::Material>("Shader/Gray"), shared);
}

TEST(SpriteAtlasTest, FramesReachingPastThePictureAreRefusedEvenWhenTheSumOverflows) {
    auto picture = engine::Texture::solid(64, 32, 0xffffffffu);
    struct Case {
        const char* frame;
        bool accepted;
    };
    // Touching the edge is allowed: 63 + 1 = 64 still fits. In the large cases, 2147483647 + 10
    // would overflow a 32-bit int, typically to a negative number that looks smaller than 64, so
    // the bounds check must not depend on that sum.
    for (Case c : {Case{R"({"x": 0, "y": 0, "w": 64, "h": 32})", true},
                   Case{R"({"x": 63, "y": 31, "w": 1, "h": 1})", true},
                   Case{R"({"x": 1, "y": 0, "w": 64, "h": 32})", false},
                   Case{R"({"x": 0, "y": 1, "w": 64, "h": 32})", false},
                   Case{R"({"x": 2147483647, "y": 0, "w": 10, "h": 10})", false},
                   Case{R"({"x": 0, "y": 2147483647, "w": 10, "h": 10})", false},
                   Case{R"({"x": 10, "y": 0, "w": 2147483647, "h": 10})", false},
                   Case{R"({"x": 0, "y": 10, "w": 10, "h": 2147483647})", false}}) {
        auto doc = nlohmann::json::parse(std::string(R"({"frames": {"f": )") + c.frame + "}}");
        std::string error;
        auto atlas = engine::SpriteAtlas::fromJson("Test", doc, picture, error);
        EXPECT_EQ(atlas != nullptr, c.accepted) << c.frame;
        if (!c.accepted) {
            // The whole message is compared, including the path of the frame inside the document
            // and the picture's size.
            EXPECT_EQ(error, "/frames/f: the rectangle lies outside the 64x32 picture") << c.frame;
        }
    }
}

}  // namespace
