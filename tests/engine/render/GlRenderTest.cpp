// [engine][render] Frames drawn by the GL backend and read back.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/BlobShadow.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/GlBackend.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "tests/engine/render/GlTestWindow.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace bftest {
namespace {

// Draws small scenes through the GL backend and checks single pixels of the result. Most tests
// take the same path: camera() and shape() fill the scene, draw() renders a frame, and centre() or
// at() reads a pixel, with y counted from the bottom. The window is 90 by 160, so its centre is
// (45, 80), and many probe positions are worked out from that. Overlay tests queue quads or text
// on the render system's canvas before draw(), since each frame empties it. The window and its
// backend outlive a single test, so the test that opens a second window has to put them back.
TEST_F(GlTest, LitCubeFillsTheCentreAndTheBackgroundTheCorner) {
    camera({0, 0, 1, 1});
    sun();
    auto* cube = shape(PrimitiveType::Cube, {0, 0, 3}, colors::red);
    cube->transform()->setEulerAngles({0, 30, 0});
    draw();
    Pixel c = centre();
    EXPECT_GT(c.r, 150);
    EXPECT_LT(c.g, 40);
    EXPECT_LT(c.b, 40);
    Pixel corner = at(1, 1);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.g, 0);
    EXPECT_EQ(corner.b, 255);
    EXPECT_EQ(kWidth, w_);
    EXPECT_EQ(kHeight, h_);
}

TEST_F(GlTest, LightSwitchedOffLeavesOnlyTheAmbient) {
    camera();
    Light* light = sun();
    shape(PrimitiveType::Cube, {0, 0, 3}, colors::red);
    draw();
    int lit = centre().r;
    light->setEnabled(false);
    draw();
    int dark = centre().r;
    EXPECT_GT(lit, 200);
    EXPECT_NEAR(dark, 51, 3);  // ambient 0.2 of full red
    light->setEnabled(true);
    // The light component is on again here, so this checks the other switch: an inactive object
    // must silence its light as well.
    light->gameObject()->setActive(false);
    draw();
    EXPECT_NEAR(centre().r, 51, 3);
}

TEST_F(GlTest, PointLightFadesWithRange) {
    camera();
    // With no ambient light the lamp is the only source, so a pixel near 0 means that its reach
    // has ended.
    RenderSettings::setAmbientLight(colors::black);
    shape(PrimitiveType::Quad, {0, 0, 3}, colors::white);
    auto* o = SceneObject::create("Lamp");
    o->transform()->setPosition({0, 0, 2});
    auto* lamp = o->addComponent<Light>();
    lamp->type = LightType::Point;
    lamp->range = 4;
    draw();
    int near = centre().r;
    lamp->range = 1.01f;  // the quad is 1 away: almost out of reach
    draw();
    int far = centre().r;
    EXPECT_GT(near, 100);
    EXPECT_LT(far, 5);
}

TEST_F(GlTest, PositiveXIsOnTheRightAndMatchesWorldToScreen) {
    Camera* cam = camera();
    sun();
    shape(PrimitiveType::Sphere, {1.5f, 0, 6}, colors::green, "Unlit");
    draw();
    // The pixel to probe comes from the camera's own projection, so the test fails if drawing and
    // worldToScreenPoint disagree. A picture flipped left to right would show the green at kWidth
    // - 1 - s.x instead, which is why that pixel is checked too.
    glm::vec3 s = cam->worldToScreenPoint({1.5f, 0, 6});
    EXPECT_GT(s.x, kWidth / 2.0f);
    Pixel p = at(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_EQ(p.g, 255);
    EXPECT_EQ(p.r, 0);
    Pixel mirror = at(kWidth - 1 - static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_EQ(mirror.b, 255) << "the left side shows background";
}

TEST_F(GlTest, RendererOffOrObjectInactiveDrawsNothing) {
    camera({0, 0, 0, 1});
    auto* cube = shape(PrimitiveType::Cube, {0, 0, 3}, colors::white, "Unlit");
    draw();
    EXPECT_EQ(centre().g, 255);
    cube->setEnabled(false);
    draw();
    EXPECT_EQ(centre().g, 0);
    cube->setEnabled(true);
    cube->gameObject()->setActive(false);
    draw();
    EXPECT_EQ(centre().g, 0);
    cube->gameObject()->setActive(true);
    draw();
    EXPECT_EQ(centre().g, 255);
}

TEST_F(GlTest, BackFacesAreCulledAndMirroredObjectsStillFaceOut) {
    camera({0, 0, 0, 1});
    // Inside a cube every face is seen from behind.
    auto* inside = shape(PrimitiveType::Cube, {0, 0, 0}, colors::white, "Unlit");
    inside->transform()->setLocalScale({4, 4, 4});
    draw();
    EXPECT_EQ(centre().r, 0);
    inside->gameObject()->setActive(false);
    auto* mirrored = shape(PrimitiveType::Cube, {0, 0, 3}, colors::white, "Unlit");
    // A scale of -1 on one axis reverses the winding of each triangle, and winding is what tells
    // front from back when faces are culled.
    mirrored->transform()->setLocalScale({-1, 1, 1});
    draw();
    EXPECT_EQ(centre().r, 255);
}

TEST_F(GlTest, TransparentBlendsOverOpaque) {
    camera({0, 0, 0, 1});
    shape(PrimitiveType::Quad, {0, 0, 5}, colors::red, "Unlit");
    auto* glass = shape(PrimitiveType::Quad, {0, 0, 3}, {0, 0, 1, 0.5f}, "Transparent");
    ASSERT_TRUE(glass->sharedMaterial()->transparent());
    draw();
    Pixel p = centre();
    // An alpha of 0.5 keeps half of the red behind and adds half of the blue: 0.5 * 255 = 127.5 in
    // both channels.
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.b, 128, 3);
}

TEST_F(GlTest, TextureOffsetScaleAndOrientation) {
    camera({0, 0, 0, 1});
    // Two columns (red | green) over two rows (top row brighter); rows are stored top first.
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255,   // top: red, green
                                    128, 0, 0, 255, 0, 128, 0, 255};  // bottom: dark red, dark green
    auto tex = Texture::fromRgba(2, 2, px, "quads");
    tex->setFilter(TextureFilter::Nearest);
    auto* quad = shape(PrimitiveType::Quad, {0, 0, 1}, colors::white, "Unlit");
    quad->transform()->setLocalScale({3, 3, 1});  // fills the view
    Material* m = quad->material();
    m->setMainTexture(tex);
    draw();
    EXPECT_EQ(at(10, 10).r, 128) << "bottom-left shows the bottom-left texel";
    EXPECT_EQ(at(w_ - 10, h_ - 10).g, 255) << "top-right shows the top-right texel";
    // Scale 0.5 and offset (0.5, 0.5): the top-right texel everywhere.
    m->setMainTextureScale({0.5f, 0.5f});
    // The texture is read at uv * scale + offset, so the quad covers 0.5 to 1 on both axes. With
    // nearest filtering that is a single texel.
    m->setMainTextureOffset({0.5f, 0.5f});
    draw();
    EXPECT_EQ(at(10, 10).g, 255);
    EXPECT_EQ(at(w_ - 10, h_ - 10).g, 255);
    // The same through the packed property effect code sets.
    m->setVector("_MainTex_ST", {0.5f, 0.5f, 0, 0});
    draw();
    // The vector holds the scale in x and y and the offset in z and w. Scale 0.5 without an offset
    // covers 0 to 0.5, the bottom-left texel, whose red is 128.
    EXPECT_EQ(at(w_ - 10, h_ - 10).r, 128);
}

TEST_F(GlTest, UnreadablePicturesGiveUpTheirPixelsAndKeepDrawingAfterASamplingChange) {
    camera({0, 0, 0, 1});
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255,   // top: red, green
                                    128, 0, 0, 255, 0, 128, 0, 255};  // bottom: dark red, dark green
    auto kept = Texture::fromRgba(2, 2, px, "kept");
    auto dropped = Texture::fromRgba(2, 2, px, "dropped");
    dropped->setReadable(false);
    auto* quad = shape(PrimitiveType::Quad, {0, 0, 1}, colors::white, "Unlit");
    quad->transform()->setLocalScale({3, 3, 1});
    // Both pictures go through the same steps, so the one that keeps its pixels shows what the
    // other must still look like.
    for (const auto& tex : {kept, dropped}) {
        tex->setFilter(TextureFilter::Nearest);
        quad->material()->setMainTexture(tex);
        draw();
        EXPECT_EQ(at(10, 10).r, 128) << tex->name();
        // Checked only after a draw, because the GPU's copy has to be made from the pixels before
        // they can go.
        EXPECT_EQ(tex->hasPixels(), tex->readable()) << tex->name();
        // Only the sampling changes: the GPU copy stays, no pixels are needed.
        bftest::LogCapture log;
        tex->setWrap(TextureWrap::Clamp);
        draw();
        EXPECT_EQ(at(10, 10).r, 128) << tex->name();
        EXPECT_EQ(at(w_ - 10, h_ - 10).g, 255) << tex->name();
        EXPECT_TRUE(log.lines(LogChannel::Error).empty()) << tex->name();
    }
}

TEST_F(GlTest, OneChannelTexturesDrawAsWhiteWithTheirCoverageAsAlpha) {
    camera({0, 0, 1, 1});
    // One column per coverage, drawn red over the blue background.
    const std::vector<std::uint8_t> coverage = {0, 128, 255};
    auto tex = Texture::fromAlpha(3, 1, coverage, "coverage");
    tex->setFilter(TextureFilter::Nearest);
    // Three texels across 90 pixels give columns 30 wide, so the probes at x 15, 45 and 75 sit in
    // the middle of each.
    RenderSystem::get().canvas().drawQuad({0, 0, 90, 160}, Rect::unit(), tex, colors::red);
    draw();
    struct Case {
        int x, red, blue;
    };
    // The middle column has coverage 128 of 255, which leaves red 128 and lets 255 - 128 = 127 of
    // the blue through.
    for (const Case& c : {Case{15, 0, 255}, Case{45, 128, 127}, Case{75, 255, 0}}) {
        Pixel p = at(c.x, 80);
        EXPECT_NEAR(p.r, c.red, 2) << c.x;
        EXPECT_NEAR(p.b, c.blue, 2) << c.x;
        EXPECT_EQ(p.g, 0) << c.x;
    }
}

TEST_F(GlTest, LineIsDrawnBetweenItsPoints) {
    camera({0, 0, 0, 1});
    auto* o = SceneObject::create("Line");
    auto* line = o->addComponent<LineRenderer>();
    // The ends lie far out to both sides, so the band crosses the centre of the view.
    line->setPositions({{-10, 0, 5}, {10, 0, 5}});
    line->setWidth(0.3f);
    line->setColor(colors::green);
    draw();
    EXPECT_EQ(centre().g, 255);
    EXPECT_EQ(at(w_ / 2, h_ - 5).g, 0) << "only a thin band";
    // One point makes no segment, so the band of the frame before must disappear rather than
    // linger.
    line->setPositionCount(1);
    draw();
    EXPECT_EQ(centre().g, 0);
}

TEST_F(GlTest, BlobShadowDarkensTheGroundUnderTheObject) {
    Camera* cam = camera({0, 0, 0, 1});
    cam->transform()->setPosition({0, 5, 0});
    cam->transform()->setEulerAngles({90, 0, 0});  // straight down
    auto* ground = shape(PrimitiveType::Plane, {0, 0, 0}, colors::white, "Unlit");
    (void)ground;
    // The ball gets no mesh, so the centre pixel shows the ground with its shadow and not the
    // ball.
    auto* ball = SceneObject::create("Ball");
    ball->transform()->setPosition({0, 1, 0});
    auto* shadow = ball->addComponent<BlobShadow>();
    shadow->size = 2;
    shadow->opacity = 0.8f;
    draw();
    int under = centre().r;
    int aside = at(2, 2).r;
    EXPECT_EQ(aside, 255);
    // At its full opacity of 0.8 the shadow would leave 255 * 0.2 = 51 of the white. The limit of
    // 140 allows for the fading with height, as the ball hangs 1 above the ground.
    EXPECT_LT(under, 140);
    ball->transform()->setPosition({0, 10, 0});  // above the fade height: no shadow
    draw();
    EXPECT_EQ(centre().r, 255);
}

TEST_F(GlTest, OverlayQuadsAreClipped) {
    camera({0, 0, 0, 1});
    Canvas2D& canvas = RenderSystem::get().canvas();
    // The last rectangle is the clip and spans x 10 to 40 and y 20 to 60. One probe lies inside
    // it, the others beyond its left, upper and right edges, where the quad itself would still
    // reach.
    canvas.drawQuad({0, 0, 90, 160}, Rect::unit(), nullptr, colors::red, Rect{10, 20, 30, 40});
    draw();
    EXPECT_EQ(at(25, 40).r, 255);
    EXPECT_EQ(at(5, 40).r, 0);
    EXPECT_EQ(at(25, 70).r, 0);
    EXPECT_EQ(at(45, 40).r, 0);
    draw();
    EXPECT_EQ(at(25, 40).r, 0) << "the overlay is emptied after each frame";
}

TEST_F(GlTest, TextIsDrawnInItsColours) {
    camera({0, 0, 0, 1});
    TextStyle style;
    style.size = 40;
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Middle;
    RenderSystem::get().canvas().drawText("<color=#00ff00>H</color>", {0, 0, 90, 160}, style);
    draw();
    int green = 0, other = 0;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Pixel p = at(x, y);
            if (p.g > 200 && p.r < 30) ++green;
            // Red would mean that some text was drawn in a colour other than the tag's.
            if (p.r > 30) ++other;
            // The box is centred on (45, 80), so text that ignored either alignment would fall
            // outside it. Even the faintest edge pixels count.
            if (p.g > 0) {
                EXPECT_TRUE(x > 20 && x < 70 && y > 50 && y < 110) << x << "," << y;
            }
        }
    EXPECT_GT(green, 100);
    EXPECT_EQ(other, 0);
}

TEST_F(GlTest, CustomShaderReadsMaterialProperties) {
    // The vertex stage is borrowed from Unlit, so only the fragment stage is new. Its two uniforms
    // are filled from the material properties of the same names.
    ShaderLibrary::registerShader("Test/Tint", {ShaderKind::Mesh, ShaderLibrary::find("Unlit")->vertex,
                                                R"(
uniform vec4 _Tint;
uniform float _Gain;
out vec4 fragColor;
void main() { fragColor = vec4(_Tint.rgb * _Gain, 1.0); }
)"});
    camera({0, 0, 0, 1});
    auto* cube = shape(PrimitiveType::Cube, {0, 0, 3}, colors::white, "Test/Tint");
    cube->material()->setColor("_Tint", {0, 1, 0, 1});
    cube->material()->setFloat("_Gain", 0.5f);
    draw();
    // Green 1 times the gain of 0.5 gives 0.5 * 255 = 127.5.
    EXPECT_NEAR(centre().g, 128, 2);
    EXPECT_EQ(centre().r, 0);
}

TEST_F(GlTest, ShadersWithTheSameSourceShareOneProgramAndKeepTheirOwnProperties) {
    const std::string vertex = ShaderLibrary::find("Unlit")->vertex;
    const std::string tint = "uniform vec4 _Tint;\nout vec4 fragColor;\nvoid main() { fragColor = _Tint; }\n";
    ShaderLibrary::registerShader("Test/TwinA", {ShaderKind::Mesh, vertex, tint});
    ShaderLibrary::registerShader("Test/TwinB", {ShaderKind::Mesh, vertex, tint});
    Camera* cam = camera({0, 0, 0, 1});
    auto* a = shape(PrimitiveType::Cube, {-1, 0, 5}, colors::white, "Test/TwinA");
    auto* b = shape(PrimitiveType::Cube, {1, 0, 5}, colors::white, "Test/TwinB");
    a->material()->setColor("_Tint", {1, 0, 0, 1});
    b->material()->setColor("_Tint", {0, 1, 0, 1});
    // Reads the pixel where the camera puts a world point, so the probes follow the cubes if the
    // camera's settings change.
    auto pixelOf = [&](glm::vec3 world) {
        glm::vec3 s = cam->worldToScreenPoint(world);
        return at(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    draw();
    auto& gl = static_cast<GlBackend&>(RenderSystem::get().backend());
    // Sharing a program must not share its uniforms: the four pixels below show that each cube is
    // still drawn with its own _Tint.
    EXPECT_EQ(gl.programsLinked(), 1u);
    EXPECT_EQ(pixelOf({-1, 0, 5}).r, 255);
    EXPECT_EQ(pixelOf({-1, 0, 5}).g, 0);
    EXPECT_EQ(pixelOf({1, 0, 5}).r, 0);
    EXPECT_EQ(pixelOf({1, 0, 5}).g, 255);
    // A different source is a program of its own.
    ShaderLibrary::registerShader("Test/TwinB", {ShaderKind::Mesh, vertex, tint + "// changed\n"});
    draw();
    // The added comment changes nothing in what the shader does, but programs are shared by source
    // text, so TwinB now needs its own. The cube picks up the newly registered source without
    // being given a new material.
    EXPECT_EQ(gl.programsLinked(), 2u);
    EXPECT_EQ(pixelOf({1, 0, 5}).g, 255);
}

TEST_F(GlTest, BrokenShaderIsReportedOnceAndDrawnUnlit) {
    ShaderLibrary::registerShader("Test/Broken",
                                  {ShaderKind::Mesh, "void main() { nonsense; }", "void main() {}"});
    camera({0, 0, 0, 1});
    shape(PrimitiveType::Cube, {0, 0, 3}, colors::red, "Test/Broken");
    LogCapture log;
    draw();
    // The second frame is needed for the count below: a backend that reported the failure on every
    // draw would log two errors.
    draw();
    EXPECT_EQ(log.lines(LogChannel::Error).size(), 1u);
    EXPECT_EQ(centre().r, 255);
}

TEST_F(GlTest, EveryBuiltInShaderCompilesAsCoreAndAsEs) {
    // The flag picks the dialect: false for core GL, true for ES.
    GlBackend core(false), es(true);
    // The names are written out by hand, so a new built-in shader is covered only once it is added
    // here.
    for (const char* name : {"Standard", "Unlit", "Transparent", "UI", "UI/Gray", "UI/HoleMask"}) {
        auto source = ShaderLibrary::find(name);
        ASSERT_TRUE(source) << name;
        std::string error;
        EXPECT_TRUE(core.compile(*source, error)) << name << ": " << error;
        EXPECT_TRUE(es.compile(*source, error)) << name << " (ES): " << error;
    }
}

TEST_F(GlTest, ScreenshotWritesThePicture) {
    camera({1, 0, 0, 1});
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("bf-shot-" + std::to_string(::getpid()) + ".png"))
            .string();
    bool ok = false;
    // This only places the request. The picture is taken by the next draw(), and the callback must
    // have run before that returns, because ok is read straight after it.
    RenderSystem::get().requestScreenshot(path, [&](bool done, const std::string&) { ok = done; });
    draw();
    ASSERT_TRUE(ok);
    std::ifstream in(path, std::ios::binary);
    // A PNG starts with 8 bytes of signature, 4 of chunk length and 4 of chunk type, so the width
    // begins at byte 16 and the height at byte 20. The vector starts out as zeros, so a file cut
    // short fails the checks below.
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    // The IHDR chunk holds the width and height, big-endian.
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], kWidth);
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], kHeight);
    std::filesystem::remove(path);
}

TEST_F(GlTest, APinnedScreenIsDrawnAtItsOwnSizeAndShownFittedInTheWindow) {
    // Twice as wide as the window: drawn at 180 x 160, shown at 90 x 80 between bars.
    Screen::setSize(2 * kWidth, kHeight);
    camera({1, 0, 0, 1});
    auto* cube = shape(PrimitiveType::Cube, {0, 0, 3}, colors::green, "Unlit");
    // The cube is kept small so that background shows on both sides of it.
    cube->transform()->setLocalScale({0.3f, 0.3f, 0.3f});
    draw();
    EXPECT_EQ(w_, 2 * kWidth);
    EXPECT_EQ(h_, kHeight);
    EXPECT_GT(centre().g, 200);   // the cube in the middle of the screen's own picture
    EXPECT_EQ(at(2, 80).r, 255);  // and the background out to its edges
    // Column 177 exists only in a picture that is really 180 wide.
    EXPECT_EQ(at(177, 80).r, 255);

    // Reads framebuffer 0, which is the window itself, whereas at() reads the screen's own
    // picture. The two differ in size in this test.
    auto window = [](int x, int y) {
        std::uint8_t p[4] = {};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    // The scale is the smaller of 90 / 180 and 160 / 160, so 0.5. The 160 rows shrink to 80 and
    // sit between y 40 and y 120.
    EXPECT_GT(window(kWidth / 2, kHeight / 2).g, 200);  // the same picture, scaled into the window
    EXPECT_EQ(window(2, kHeight / 2).r, 255);
    Pixel bar = window(kWidth / 2, 10);  // 40 pixels of bar below the picture
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    bar = window(kWidth / 2, kHeight - 10);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
}

TEST_F(GlTest, GpuCopiesOfDroppedMeshesAreFreed) {
    camera();
    auto* cube = shape(PrimitiveType::Cube, {0, 0, 3}, colors::red);
    cube->setMesh(MeshPrimitives::cube());  // a private mesh
    draw();
    auto& gl = static_cast<GlBackend&>(RenderSystem::get().backend());
    // Counted after a draw, because that is when the mesh reaches the GPU.
    size_t before = gl.meshesOnGpu();
    // The renderer was the mesh's only owner, so this lets go of it. The count is read after one
    // more frame, which gives the backend its turn to free the copy.
    cube->setMesh(nullptr);
    draw();
    EXPECT_EQ(gl.meshesOnGpu(), before - 1);
}

TEST_F(GlTest, UnreadableMeshesGiveUpTheirArraysAndKeepDrawing) {
    camera();
    auto* cube = shape(PrimitiveType::Cube, {0, 0, 3}, colors::red, "Unlit");
    auto mesh = MeshPrimitives::cube();
    mesh->setReadable(false);
    cube->setMesh(mesh);
    draw();
    EXPECT_EQ(centre().r, 255);
    // The local pointer keeps the mesh itself alive, so what has gone is only its arrays. The next
    // draw has nothing left to upload from.
    EXPECT_FALSE(mesh->hasArrays());
    draw();
    EXPECT_EQ(centre().r, 255) << "drawn from the GPU's copy";
}

TEST_F(GlTest, HoleMaskDimsAllButTheHole) {
    camera({1, 1, 1, 1});
    auto mask = Material::create("UI/HoleMask");
    mask->setColor({0, 0, 0, 0.7f});
    mask->setVector("_Origin", {20, -30, 30, 0});  // 20 right and 30 down of the centre, 30 across
    RenderSystem::get().canvas().drawQuad({0, 0, 90, 160}, Rect::unit(), nullptr, colors::white, std::nullopt,
                                          mask);
    draw();
    EXPECT_EQ(at(45 + 20, 80 - 30).r, 255) << "the hole's centre stays clear";
    // The mask is black with alpha 0.7, so 0.3 * 255 = 76.5 of the white stays.
    EXPECT_NEAR(at(45, 80).r, 77, 2) << "dimmed to 30 %";
    // A hole 30 across has a radius of 15, so a point 20 to the right of its centre is already
    // dimmed.
    EXPECT_NEAR(at(45 + 20 + 20, 80 - 30).r, 77, 2) << "just outside the hole";
}

TEST_F(GlTest, GrayShaderTakesTheColourOut) {
    camera({0, 0, 0, 1});
    auto full = Material::create("UI/Gray");
    full->setFloat("_Factor1", 5);
    full->setFloat("_Factor2", 0);
    // A copy, because both quads are drawn in the same frame and each needs its own factors.
    auto half = std::make_shared<Material>(*full);
    half->setFloat("_Factor1", 4);
    half->setFloat("_Factor2", 0.3f);
    Canvas2D& c = RenderSystem::get().canvas();
    c.drawQuad({0, 0, 45, 160}, Rect::unit(), nullptr, colors::red, std::nullopt, full);
    c.drawQuad({45, 0, 45, 160}, Rect::unit(), nullptr, colors::red, std::nullopt, half);
    draw();
    Pixel g = at(20, 80), h = at(70, 80);
    // Red weighs 0.299 in the usual luminance sum, and 0.299 * 255 is about 76.
    EXPECT_NEAR(g.r, 76, 2);  // the luminance of pure red
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_GT(h.r, h.g) << "some colour stays";
    EXPECT_LT(h.r, 255 * 0.8 + 1);
}

TEST_F(GlTest, ClosingAWindowLeavesTheRendererOnTheNullBackend) {
    engine::WindowOptions o;
    o.width = 64, o.height = 64, o.hidden = true;
    std::string error;
    auto second = engine::Window::open(o, error);
    ASSERT_TRUE(second) << error;
    // Opening a window takes over both the shared screen size and the renderer's backend.
    EXPECT_EQ(Screen::width(), 64);
    EXPECT_EQ(&RenderSystem::get().backend(), second->backend().get());
    second.reset();
    EXPECT_EQ(RenderSystem::get().backend().name(), "null");
    // Back to the suite's window for the tests that follow.
    window_->makeCurrent();
    RenderSystem::setDefaultBackend(window_->backend());
    RenderSystem::get().setBackend(window_->backend());
    Screen::setSize(kWidth, kHeight);
    camera({1, 0, 0, 1});
    // A last frame shows that the first window's backend still works after the other was closed.
    draw();
    EXPECT_EQ(centre().r, 255);
}

}  // namespace
}  // namespace bftest
