// render-demo: a small scene with every generated shape, a flat-shaded, vertex-coloured mesh read
// from OBJ text, a line, blob shadows, a point light, labels on world-space canvases and some
// text, drawn in a window (or off screen) and saved as a PNG.
//
// Regenerate docs/render-primitives.png with (no display needed):
//   SDL_VIDEODRIVER=offscreen build/debug/bin/render-demo --out docs/render-primitives.png

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/FaceCamera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ObjMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/uirender/WorldCanvasRenderer.h"
#include "engine/window/Window.h"

using namespace engine;

namespace {

// A gem as an OBJ file would hold it: an eight-sided double pyramid, flat faces, its rim
// vertices alternating two colours.
std::string gemObj() {
    // The order of these lines fixes the numbers the faces use: OBJ counts vertices from 1, so the
    // top tip is 1, the bottom tip is 2 and the rim starts at 3. The three values after each
    // position are its colour.
    std::string obj = "# gem\ns off\nv 0 0.6 0 1 1 1\nv 0 -0.6 0 0.1 0.4 0.5\n";
    for (int i = 0; i < 8; ++i) {
        double a = i * 3.14159265 / 4;
        const char* colour = i % 2 ? " 0.2 0.95 0.9" : " 0.6 0.5 1";
        obj += "v " + std::to_string(0.4 * std::cos(a)) + " 0 " + std::to_string(0.4 * std::sin(a)) + colour +
               "\n";
    }
    for (int i = 0; i < 8; ++i) {
        // The rim wraps with % 8 so that the last pair closes the ring: i = 7 gives a = 10 and b =
        // 3.
        int a = 3 + i, b = 3 + (i + 1) % 8;
        // The upper face takes b before a and the lower one a before b, so both normals point
        // outward by the right-hand rule. Swapping just one pair would turn that face inside out.
        obj += "f 1 " + std::to_string(b) + " " + std::to_string(a) + "\n";
        obj += "f 2 " + std::to_string(a) + " " + std::to_string(b) + "\n";
    }
    return obj;
}

// Gives each object a material of its own, so recolouring one leaves the others alone. Returns the
// renderer so that callers can go on to its transform or material. With shadowSize at 0, the
// default, no shadow is added.
MeshRenderer* place(std::shared_ptr<Mesh> mesh, glm::vec3 at, Color colour, float shadowSize = 0) {
    // The name has to be read here, because mesh is moved away when the renderer is added.
    auto* o = SceneObject::create(mesh->name());
    o->transform()->setPosition(at);
    auto m = Material::create();
    m->setColor(colour);
    auto* r = o->addComponent<MeshRenderer>(std::move(mesh), m);
    if (shadowSize > 0) o->addComponent<BlobShadow>()->size = shadowSize;
    return r;
}

std::shared_ptr<Texture> checker() {
    const int n = 64;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Squares are 8 pixels wide, 8 to a side: x = 8, y = 0 gives 1 + 0, which is odd, so
            // the darker 160.
            bool light = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t v = light ? 210 : 160;
            std::uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
            // Less green and much less blue warm the grey. The darker square's blue is 160 - 40 =
            // 120, so nothing wraps below zero.
            p[0] = v, p[1] = static_cast<std::uint8_t>(v - 10), p[2] = static_cast<std::uint8_t>(v - 40),
            p[3] = 255;
        }
    return Texture::fromRgba(n, n, std::move(px), "checker");
}

// A label floating in the world, turned to the camera: a dark rounded-off panel and a text.
void worldLabel(const std::string& text, glm::vec3 at, Color colour) {
    SceneObject* o = ui::createUiObject("Label " + text);
    o->addComponent<WorldCanvasRenderer>();
    o->addComponent<FaceCamera>();
    ui::RectTransform* rt = ui::RectTransform::of(o);
    rt->setSizeDelta({180, 64});
    rt->setPosition(at);
    // Brings interface units down to world size: the 180 by 64 panel becomes 1.08 by 0.384.
    rt->setLocalScale(glm::vec3(0.006f));
    auto* panel = o->addComponent<ui::Image>();
    panel->setColor({0, 0, 0, 0.5f});
    SceneObject* label = ui::createUiObject("Text", rt);
    ui::RectTransform* lrt = ui::RectTransform::of(label);
    // Anchored to opposite corners with no extra size, the text's rectangle matches the panel's
    // whatever size that has.
    lrt->setAnchors({0, 0}, {1, 1});
    lrt->setSizeDelta({0, 0});
    auto* t = label->addComponent<ui::Text>();
    t->setText("<b>" + text + "</b>");
    t->setFontSize(44);
    t->setAlignment(ui::TextAnchor::MiddleCenter);
    t->setColor(colour);
}

void buildScene() {
    auto* camObject = SceneObject::create("Main Camera");
    camObject->setTag("MainCamera");
    camObject->transform()->setPosition({0, 6.5f, -9.5f});
    // Pitched down 30 degrees from a height of 6.5, the view axis meets the ground near z = -9.5 +
    // 6.5 / tan 30 = 1.8, close to the ground's centre at z = 2.
    camObject->transform()->setEulerAngles({30, 0, 0});
    auto* cam = camObject->addComponent<Camera>();
    cam->backgroundColor = {0.45f, 0.68f, 0.9f, 1};
    cam->fieldOfView = 55;

    auto* sun = SceneObject::create("Sun");
    sun->transform()->setEulerAngles({50, 30, 0});
    // The type is left at the component's default here; the lamp below has to set its own.
    sun->addComponent<Light>()->intensity = 0.9f;
    auto* lamp = SceneObject::create("Lamp");
    lamp->transform()->setPosition({2.2f, 1.2f, -1.5f});
    auto* point = lamp->addComponent<Light>();
    point->type = LightType::Point;
    point->color = {1, 0.6f, 0.2f, 1};
    // Reaches the cylinder, about 1.5 away, and the gem, about 2.4 away, but not the cube's
    // centre, about 4.7 away.
    point->range = 4;
    point->intensity = 1.5f;

    MeshRenderer* ground = place(MeshPrimitives::plane(), {0, 0, 2}, colors::white);
    ground->material()->setMainTexture(checker());
    ground->transform()->setLocalScale({2, 1, 2});
    ground->material()->setMainTextureScale({8, 8});

    place(MeshPrimitives::cube(), {-2.2f, 0.5f, 0}, {0.9f, 0.3f, 0.25f, 1}, 1.6f)
        ->transform()
        ->setEulerAngles({0, 25, 0});
    place(MeshPrimitives::sphere(), {0, 1.6f, 0}, {0.3f, 0.6f, 0.95f, 1},
          1.0f);  // in the air: a fainter shadow
    place(MeshPrimitives::cylinder(), {2.2f, 1, 0}, {0.35f, 0.8f, 0.4f, 1}, 1.2f)
        ->transform()
        ->setLocalScale({0.8f, 0.5f, 0.8f});
    place(MeshPrimitives::capsule(), {-1.5f, 1, 3}, {0.95f, 0.8f, 0.3f, 1}, 1.2f);
    place(MeshPrimitives::cone(), {1.5f, 0.75f, 3}, {0.7f, 0.4f, 0.9f, 1}, 1.2f)
        ->transform()
        ->setLocalScale({1.5f, 1.5f, 1.5f});
    ObjParseResult gem = parseObj(gemObj(), "Gem");
    // A gem that fails to parse is only reported: the rest of the scene is still built, and the
    // exit status does not change.
    if (gem.mesh)
        place(gem.mesh, {0, 0.9f, -2.5f}, colors::white, 0.8f)->transform()->setEulerAngles({0, 20, 0});
    else
        std::fprintf(stderr, "render-demo: gem: %s\n", gem.error.c_str());

    auto* glass = place(MeshPrimitives::quad(), {0, 1.2f, 5}, {1, 1, 1, 0.35f});
    glass->material()->setShader("Transparent");
    glass->material()->setTransparent(true);
    glass->transform()->setLocalScale({6, 2.4f, 1});

    auto* bolt = SceneObject::create("Bolt")->addComponent<LineRenderer>();
    std::vector<glm::vec3> points;
    // Runs to 16 inclusive, so 17 points span x from -2.2 to 2.2, from above the cube to above the
    // cylinder. The sine turns through 19 radians on the way, about three waves.
    for (int i = 0; i <= 16; ++i) {
        float t = static_cast<float>(i) / 16;
        points.emplace_back(-2.2f + 4.4f * t, 2.6f + 0.25f * std::sin(t * 19.0f), 0);
    }
    bolt->setPositions(points);
    bolt->startWidth = 0.05f, bolt->endWidth = 0.18f;
    bolt->startColor = {1, 1, 0.4f, 1}, bolt->endColor = {1, 0.3f, 0.9f, 1};

    worldLabel("+1", {-2.2f, 1.6f, 0}, {1, 0.85f, 0.2f, 1});
    worldLabel("BOMB", {2.2f, 1.9f, 0}, {1, 1, 1, 1});
    // Behind the cone: the cone hides part of it.
    worldLabel("hidden", {1.5f, 1.2f, 4.2f}, {1, 0.4f, 0.4f, 1});

    // The drawer runs later, when frames are drawn, so it captures nothing from this function. Its
    // layout uses a fixed 450 by 800 instead of asking for the window's size.
    RenderSystem::get().addOverlayDrawer([](Canvas2D& c) {
        const float w = 450, h = 800;
        // The band covers y 650 to 780; the body text takes 650 to 730 and the title 730 to 780,
        // so the two meet without overlapping.
        c.drawQuad({20, h - 150, w - 40, 130}, Rect::unit(), nullptr, {0, 0, 0, 0.45f});
        TextStyle title;
        title.size = 34;
        title.align = TextAlign::Center;
        c.drawText("<b>Blastfield</b> renderer", {20, h - 70, w - 40, 50}, title);
        TextStyle body;
        body.size = 18;
        body.align = TextAlign::Center;
        c.drawText(
            "cube, sphere, cylinder, capsule, cone, plane, quad, a coloured OBJ gem, a "
            "<color=#ffe066>line</color>, <color=#ff7f50>blob shadows</color> and world labels",
            {30, h - 150, w - 60, 80}, body);
        TextStyle corner;
        corner.size = 16;
        corner.align = TextAlign::Right;
        corner.verticalAlign = TextVerticalAlign::Bottom;
        c.drawText("Ünïcödé · 12 345 <b>gold</b>", {10, 10, w - 20, 40}, corner, Rect{0, 0, w, 30});
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "render-primitives.png";
    int frames = 3;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") {
            std::puts(
                "Usage: render-demo [--out FILE.png] [--frames N]\n"
                "Draws the demo scene in a 450x800 window for N frames (default 3) and saves the last.\n"
                "Regenerate docs/render-primitives.png: SDL_VIDEODRIVER=offscreen render-demo --out "
                "docs/render-primitives.png");
            return 0;
        }
        // An option given last without its value fails this test and ends up reported as unknown,
        // with exit status 2.
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, and the floor of 1 turns that into a
            // single frame. With no frame at all the picture would never be requested.
            frames = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "render-demo: unknown option '%s' (see --help)\n", a.c_str());
            return 2;
        }
    }
    WindowOptions options;
    options.title = "Blastfield render demo";
    options.resizable = false;
    std::string error;
    auto window = Window::open(options, error);
    if (!window) {
        std::fprintf(stderr, "render-demo: %s\n", error.c_str());
        return 1;
    }
    buildScene();
    bool saved = false;
    for (int f = 1; f <= frames; ++f) {
        // Closing the window early leaves the loop before the request is made, so saved stays
        // false and the exit status is 1.
        if (!window->pumpEvents()) break;
        // Asked for before the last frame runs, so that this frame is the one saved. The callback
        // writes to saved by reference.
        if (f == frames)
            RenderSystem::get().requestScreenshot(out, [&](bool ok, const std::string&) { saved = ok; });
        // A fixed step keeps scene time independent of the machine's speed: three frames are 0.1
        // seconds.
        Engine::instance().runFrame(1.0f / 30.0f);
        window->present();
    }
    // The engine goes before the window, so whatever it releases still has a window behind it.
    Engine::reset();
    window.reset();
    return saved ? 0 : 1;
}
