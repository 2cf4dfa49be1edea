// [engine][render][material] Material properties and who owns which material.

#include <gtest/gtest.h>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Checks the data that drawing reads from materials, colours and textures without drawing
// anything. Material tests write a property one way and read it another, to show that both reach
// the same stored value. Texture tests watch the version counters, which must move on an accepted
// change and stay put on a refused one. The last test needs the engine fixture, since it puts
// renderers on scene objects to follow when a shared material turns into a private copy.
TEST(MaterialTest, MainTextureScaleAndOffsetShareThePackedVector) {
    Material m;
    EXPECT_EQ(m.getVector("_MainTex_ST"), glm::vec4(1, 1, 0, 0));
    m.setMainTextureScale({0.5f, 0.25f});
    m.setMainTextureOffset({0.5f, 0.75f});
    // Scale sits in x and y, offset in z and w; setting one half must leave the other as it was.
    EXPECT_EQ(m.getVector("_MainTex_ST"), glm::vec4(0.5f, 0.25f, 0.5f, 0.75f));
    m.setVector("_MainTex_ST", {1, 1, 0, 0.3f});
    EXPECT_EQ(m.mainTextureOffset(), glm::vec2(0, 0.3f));
    EXPECT_EQ(m.mainTextureScale(), glm::vec2(1, 1));
}

TEST(MaterialTest, ColourIsTheNamedColourProperty) {
    Material m;
    EXPECT_EQ(m.color(), colors::white);
    m.setColor("_Color", {0, 0, 0, 0.7f});
    EXPECT_EQ(m.color(), Color(0, 0, 0, 0.7f));
    // The second argument is the answer for a property that was not set.
    EXPECT_EQ(m.getFloat("_Factor1", -1), -1);
    m.setFloat("_Factor1", 5);
    m.setFloat("_Factor1", 4);
    EXPECT_EQ(m.getFloat("_Factor1"), 4);
    EXPECT_FALSE(m.hasVector("_Origin"));
    // A missing vector reads as zero, so only hasVector can tell it from one that was set to zero.
    EXPECT_EQ(m.getVector("_Origin"), glm::vec4(0));
    EXPECT_TRUE(Material("Transparent").transparent());
    Material switched("Standard");
    EXPECT_FALSE(switched.transparent());
    // Transparency follows the current shader, so a switch must change the answer on an existing
    // material.
    switched.setShader("Transparent");
    EXPECT_TRUE(switched.transparent());
}

TEST(ColorTest, HexForms) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // A colour needs the '#' and exactly six or eight hex digits of either case. Six give alpha 1;
    // in the eight-digit form the last pair is alpha, so 80 becomes byte 128.
    const Case cases[] = {
        {"#ff0000", Color(1, 0, 0, 1)},
        {"#00FF0080", colorFromBytes(0, 255, 0, 128)},
        {"ff0000", std::nullopt},
        {"#ff00", std::nullopt},
        {"#gg0000", std::nullopt},
        {"#ff00000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseHexColor(c.text), c.expected) << c.text;
}

TEST(TextureTest, WrongSizeGivesThePlaceholderAndAnError) {
    bftest::LogCapture log;
    // A 4 by 4 RGBA image needs 64 bytes and gets 10, so the result is the 16-pixel-wide
    // placeholder instead of a null pointer.
    auto t = Texture::fromRgba(4, 4, std::vector<std::uint8_t>(10), "broken");
    EXPECT_EQ(t->width(), 16);
    EXPECT_EQ(t->pixel(0, 0), 0xFF00FFFFu);
    EXPECT_EQ(log.lines(LogChannel::Error).size(), 1u);
}

TEST(TextureTest, RegionsMustFit) {
    auto t = Texture::solid(4, 4, 0x000000FFu);
    const std::vector<std::uint8_t> white(2 * 2 * 4, 255);
    auto v = t->version();
    // Columns 3 and 4 are asked for, but the last one is 3. A region that sticks out is refused
    // whole, not cut to fit.
    EXPECT_FALSE(t->writeRegion(3, 3, 2, 2, white.data()));
    EXPECT_FALSE(t->writeRegion(-1, 0, 2, 2, white.data()));
    EXPECT_EQ(t->version(), v);
    EXPECT_TRUE(t->writeRegion(2, 2, 2, 2, white.data()));
    EXPECT_GT(t->version(), v);
    EXPECT_EQ(t->pixel(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(t->pixel(1, 1), 0x000000FFu);
}

TEST(TextureTest, OneChannelPixelsReadAsWhiteWithTheirAlpha) {
    auto t = Texture::fromAlpha(2, 2, {0, 10, 20, 30}, "coverage");
    EXPECT_EQ(t->format(), TextureFormat::Alpha8);
    EXPECT_EQ(t->pixels().size(), 4u);
    // Pixels are stored row by row, so (1, 1) is entry 1 * 2 + 1 = 3, whose value 30 is 0x1E in
    // the lowest byte, alpha.
    EXPECT_EQ(t->pixel(1, 1), 0xFFFFFF1Eu);
    const std::uint8_t block[] = {200};
    EXPECT_TRUE(t->writeRegion(0, 1, 1, 1, block));
    EXPECT_EQ(t->pixel(0, 1), 0xFFFFFFC8u);
    EXPECT_EQ(t->pixel(1, 0), 0xFFFFFF0Au);
    bftest::LogCapture log;
    // Sixteen bytes would suit a 2 by 2 RGBA image, but one channel takes 4, so the size is judged
    // by the format.
    auto wrong = Texture::fromAlpha(2, 2, std::vector<std::uint8_t>(16), "rgba-sized");
    EXPECT_EQ(wrong->format(), TextureFormat::Rgba8) << "the placeholder";
    EXPECT_EQ(log.lines(LogChannel::Error).size(), 1u);
}

TEST(TextureTest, OnlyUnreadableTexturesDropTheirPixelsOnceUploaded) {
    auto kept = Texture::solid(2, 2, 0x102030FFu);
    auto dropped = Texture::solid(2, 2, 0x102030FFu);
    // The flag only permits the drop; the pixels go when uploaded() is called.
    dropped->setReadable(false);
    kept->uploaded();
    dropped->uploaded();
    EXPECT_EQ(kept->pixel(1, 1), 0x102030FFu);
    EXPECT_FALSE(dropped->hasPixels());
    EXPECT_EQ(dropped->pixel(1, 1), 0u);
    const std::vector<std::uint8_t> white(4, 255);
    EXPECT_FALSE(dropped->writeRegion(0, 0, 1, 1, white.data())) << "nothing left to write into";
    EXPECT_TRUE(kept->writeRegion(0, 0, 1, 1, white.data()));
}

TEST(TextureTest, SamplingChangesLeaveThePixelsVersion) {
    auto t = Texture::solid(2, 2, 0x000000FFu);
    // version() counts every change seen here, pixelsVersion() only those to the pixels, so a new
    // filter or wrap mode can be told apart from new image data.
    auto version = t->version(), pixels = t->pixelsVersion();
    t->setFilter(TextureFilter::Nearest);
    t->setWrap(TextureWrap::Clamp);
    EXPECT_GT(t->version(), version);
    EXPECT_EQ(t->pixelsVersion(), pixels);
    const std::vector<std::uint8_t> white(4, 255);
    ASSERT_TRUE(t->writeRegion(0, 0, 1, 1, white.data()));
    EXPECT_GT(t->pixelsVersion(), pixels);
}

class RendererMaterialTest : public bftest::EngineTest {};

TEST_F(RendererMaterialTest, OwnMaterialIsACopyMadeOnce) {
    auto shared = Material::create();
    shared->setColor(colors::red);
    auto* a = SceneObject::create("A")->addComponent<MeshRenderer>(
        MeshPrimitives::shared(PrimitiveType::Cube), shared);
    auto* b = SceneObject::create("B")->addComponent<MeshRenderer>(
        MeshPrimitives::shared(PrimitiveType::Cube), shared);
    Material* own = a->material();
    // The copy is made on the first call and returned again later, so a pointer kept by the caller
    // stays good while the renderer holds that material.
    EXPECT_EQ(a->material(), own);
    own->setColor(colors::green);
    EXPECT_EQ(b->sharedMaterial()->color(), colors::red);
    EXPECT_EQ(shared->color(), colors::red);
    // Once the private copy exists, sharedMaterial() returns it too, on this renderer only.
    EXPECT_EQ(a->sharedMaterial()->color(), colors::green);

    // A copy starts with what the original draws with, and takes its own copy when asked.
    MeshRenderer* c = instantiate(*a);
    EXPECT_EQ(c->sharedMaterial().get(), own);
    c->material()->setColor(colors::blue);
    EXPECT_EQ(own->color(), colors::green);

    // Setting a shared material again drops the private one.
    a->setSharedMaterial(shared);
    // The next material() call copies the shared one afresh; it must not hand out the shared
    // object itself, or a change to it would show on b.
    EXPECT_NE(a->material(), shared.get());
}

}  // namespace
