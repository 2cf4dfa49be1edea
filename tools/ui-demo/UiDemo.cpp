// ui-demo: an interface canvas drawn through the renderer: a picture, a sliced panel, a radial
// and a horizontal fill, a button with a label, coloured and bold rich text, a slider's filled
// bar, a masked list, a faded group and a turned label, saved as a PNG.
//
// Regenerate docs/ui-demo.png with (no display needed):
//   SDL_VIDEODRIVER=offscreen build/debug/bin/ui-demo --out docs/ui-demo.png

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/uirender/UiRenderSystem.h"
#include "engine/uirender/UiSprites.h"
#include "engine/window/Window.h"

using namespace engine;

namespace {

// pictures, made here so the demo needs no resource files

std::uint8_t byte(float v) {
    // Maps 0..1 to 0..255, clamping first so that the cast cannot overflow; adding 0.5 rounds to
    // nearest: 0.72 gives 184.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A rounded white panel with a darker rim, for nine-slicing (border `radius` on each side).
std::shared_ptr<Texture> roundedPanel(int size, float radius, float rim) {
    std::vector<std::uint8_t> px(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The nearest point of the inner rectangle, which is the panel shrunk by radius on
            // each side. In a corner this is the centre of the arc, and along an edge it lies
            // straight inward, so one distance serves both. The radius may be at most half the
            // size, or clamp's bounds would cross.
            float cx = std::clamp(x + 0.5f, radius, size - radius),
                  cy = std::clamp(y + 0.5f, radius, size - radius);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Fades over one pixel across the outline. With size 48 and radius 18, pixel (0, 0)
            // has d = 24.7 and is fully clear, while (0, 24) has d = 17.5 and is fully opaque.
            float alpha = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            // With radius 18 and rim 4, pixels more than 14 from the inner rectangle are darkened:
            // in the middle row these are x = 0 to 3.
            float shade = d > radius - rim ? 0.72f : 1.0f;
            std::uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = byte(shade);
            p[3] = byte(alpha);
        }
    return Texture::fromRgba(size, size, std::move(px), "panel");
}

// A round gem: a lit disc with a highlight, coloured by the image.
std::shared_ptr<Texture> gem(int size) {
    std::vector<std::uint8_t> px(static_cast<size_t>(size * size * 4));
    // One pixel less than half the size, which leaves a clear margin around the disc: 63 for a
    // size of 128.
    const float r = size * 0.5f - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Offsets from the centre in units of the radius, so the disc's edge lies at d = 1 for
            // every size.
            float dx = (x + 0.5f - size * 0.5f) / r, dy = (y + 0.5f - size * 0.5f) / r;
            float d = std::hypot(dx, dy);
            // Brightness peaks at 1 around (-0.35, -0.35) and falls to a floor of 0.55; the centre
            // gets about 0.78.
            float light = 0.55f + 0.45f * std::clamp(1.0f - std::hypot(dx + 0.35f, dy + 0.35f), 0.0f, 1.0f);
            // Cuts the disc into twelve wedges of 30 degrees, alternately full and 0.88 bright.
            // Adding a full turn keeps fmod's input from going negative: 40 degrees is past the
            // first half of its 60-degree step, so it gets 0.88.
            float facet = (std::fmod(std::atan2(dy, dx) + 6.2832f, 1.0472f) < 0.5236f) ? 1.0f : 0.88f;
            std::uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = byte(light * facet);
            // (1 - d) * r is the distance to the edge in pixels, so the last pixel fades out
            // smoothly.
            p[3] = byte(std::clamp((1.0f - d) * r, 0.0f, 1.0f));
        }
    return Texture::fromRgba(size, size, std::move(px), "gem");
}

// building blocks

ui::RectTransform* place(const std::string& name, ui::RectTransform* parent, glm::vec2 centre,
                         glm::vec2 size) {
    SceneObject* o = ui::createUiObject(name, parent);
    auto* rt = ui::RectTransform::of(o);
    // With both anchors on the parent's lower left corner, the size is absolute and the position
    // counts from that corner: x = 375 is the middle of the 750-wide canvas.
    rt->setAnchors({0, 0}, {0, 0});
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(centre);
    return rt;
}

ui::RectTransform* stretch(const std::string& name, ui::RectTransform* parent, glm::vec2 inset = {0, 0}) {
    auto* rt = ui::RectTransform::of(ui::createUiObject(name, parent));
    rt->setAnchors({0, 0}, {1, 1});
    // The inset is taken off on every side: the 680 by 56 bar with an inset of 6 leaves 668 by 44
    // for its fill.
    rt->setOffsetMin(inset);
    rt->setOffsetMax(-inset);
    return rt;
}

// Adds the picture to the rectangle's own object. Without a sprite the colour alone is used. The
// returned image lets callers set up a fill or keep the aspect.
ui::Image* image(ui::RectTransform* rt, Color colour, ui::SpriteRef sprite = nullptr,
                 ui::ImageType type = ui::ImageType::Simple) {
    auto* img = rt->gameObject()->addComponent<ui::Image>();
    img->setColor(colour);
    img->setSprite(std::move(sprite));
    img->setType(type);
    return img;
}

// Adds the text to the rectangle's own object. Callers pass a newly made rectangle, so a text does
// not share its object with an image.
ui::Text* label(ui::RectTransform* rt, const std::string& content, int size, Color colour,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter) {
    auto* t = rt->gameObject()->addComponent<ui::Text>();
    t->setText(content);
    t->setFontSize(size);
    t->setColor(colour);
    t->setAlignment(alignment);
    return t;
}

void buildCanvas() {
    auto* camera = SceneObject::create("Camera")->addComponent<Camera>();
    camera->backgroundColor = {0.16f, 0.22f, 0.33f, 1};

    SceneObject* root = ui::createUiObject("Canvas");
    root->addComponent<ui::Canvas>();
    root->addComponent<ui::CanvasScaler>();  // 750 × 1334 reference, scaled to the window
    auto* canvas = ui::RectTransform::of(root);

    // The border has to be at least as wide as the corner radius, or the curve would reach into
    // the stretched middle. Here 20 covers 18 and leaves 8 of the 48 pixels to stretch; the
    // button's 22 leaves 4.
    ui::SpriteRef panel = UiSprites::fromTexture(roundedPanel(48, 18, 4), {20, 20, 20, 20});
    ui::SpriteRef button = UiSprites::fromTexture(roundedPanel(48, 22, 5), {22, 22, 22, 22});
    ui::SpriteRef gemSprite = UiSprites::fromTexture(gem(128));

    // title
    label(place("Title", canvas, {375, 1250}, {700, 90}),
          "<b>Blastfield</b> <color=#ffd54f>interface</color>", 56, colors::white);

    // a sliced panel with a picture and its radial cooldown
    auto* card = place("Card", canvas, {375, 1030}, {680, 300});
    image(card, {0.93f, 0.95f, 1, 1}, panel, ui::ImageType::Sliced);
    image(place("Gem", card, {130, 150}, {190, 190}), {0.35f, 0.8f, 1, 1}, gemSprite)
        ->setPreserveAspect(true);
    // The cooldown shades the same picture, so it follows the gem's outline.
    ui::Image* cooldown = image(place("Cooldown", card, {130, 150}, {190, 190}), {0, 0, 0, 0.55f}, gemSprite);
    cooldown->setType(ui::ImageType::Filled);
    cooldown->setFillMethod(ui::FillMethod::Radial360);
    cooldown->setFillOrigin(static_cast<int>(ui::Origin360::Top));
    // 0.35 of a full circle is 126 degrees, counted from the top.
    cooldown->setFillAmount(0.35f);
    label(place("CardTitle", card, {440, 225}, {400, 60}), "<b>Sapphire</b>", 44, {0.12f, 0.2f, 0.35f, 1},
          ui::TextAnchor::MiddleLeft);
    label(place("CardBody", card, {440, 120}, {400, 140}),
          "Sells for <color=#e08a00><b>1.25K</b> gold</color> at the sales center. Bombs break it "
          "<color=#d43c3c>faster</color> at higher levels.",
          26, {0.25f, 0.3f, 0.4f, 1}, ui::TextAnchor::UpperLeft);

    // a horizontal fill bar with its value
    auto* bar = place("HpBar", canvas, {375, 820}, {680, 56});
    image(bar, {0.1f, 0.12f, 0.18f, 1}, panel, ui::ImageType::Sliced);
    ui::Image* hp = image(stretch("Fill", bar, {6, 6}), {0.35f, 0.85f, 0.4f, 1});
    hp->setType(ui::ImageType::Filled);
    hp->setFillMethod(ui::FillMethod::Horizontal);
    // Nothing ties this to the label, so it has to be kept in step by hand: 7 000 / 10 000 = 0.7.
    hp->setFillAmount(0.7f);
    label(stretch("Value", bar), "<b>7 000</b> / 10 000", 30, colors::white);

    // a slider: background, fill rectangle and handle
    auto* sliderRect = place("Volume", canvas, {375, 720}, {620, 30});
    image(sliderRect, {0.1f, 0.12f, 0.18f, 1}, panel, ui::ImageType::Sliced);
    auto* fillArea = stretch("FillArea", sliderRect, {4, 4});
    auto* fill = stretch("Fill", fillArea);
    image(fill, {1, 0.75f, 0.2f, 1}, panel, ui::ImageType::Sliced);
    auto* handleArea = stretch("HandleArea", sliderRect);
    // y = 15 is half of the slider's height of 30, so the handle sits on the bar's centre line.
    auto* handle = place("Handle", handleArea, {0, 15}, {48, 48});
    image(handle, colors::white, gemSprite);
    // The slider sits on the background's object and is given both rectangles before its value, so
    // that setting the value finds the parts it has to move.
    auto* slider = sliderRect->gameObject()->addComponent<ui::Slider>();
    slider->setFillRect(fill);
    slider->setHandleRect(handle);
    slider->setValue(0.45f);

    // buttons, one of them greyed out by its group
    auto* buy = place("Buy", canvas, {200, 580}, {300, 110});
    image(buy, {0.3f, 0.75f, 0.35f, 1}, button, ui::ImageType::Sliced);
    buy->gameObject()->addComponent<ui::Button>();
    label(stretch("Label", buy), "<b>BUY</b>", 48, colors::white);
    auto* sell = place("Sell", canvas, {550, 580}, {300, 110});
    image(sell, {0.95f, 0.55f, 0.2f, 1}, button, ui::ImageType::Sliced);
    sell->gameObject()->addComponent<ui::Button>();
    label(stretch("Label", sell), "<b>SELL</b>", 48, colors::white);
    // Sits on the button's root, so one alpha fades the picture and its label together. Only the
    // alpha is changed here.
    sell->gameObject()->addComponent<ui::CanvasGroup>()->setAlpha(0.45f);

    // a list cut by a mask
    auto* view = place("List", canvas, {375, 330}, {680, 270});
    image(view, {0.1f, 0.12f, 0.18f, 0.8f}, panel, ui::ImageType::Sliced);
    auto* content = stretch("Viewport", view, {12, 12});
    // The mask is on the inset viewport and not on the list itself, so the panel's own rounded
    // edge is not cut.
    content->gameObject()->addComponent<ui::RectMask2D>();
    // Names and tints are matched by index, and the loop below counts to 4, so all three have to
    // change together.
    const char* rows[] = {"Ruby", "Emerald", "Topaz", "Amethyst"};
    const Color tints[] = {
        {1, 0.35f, 0.4f, 1}, {0.35f, 0.9f, 0.5f, 1}, {1, 0.8f, 0.3f, 1}, {0.7f, 0.45f, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        // The viewport is 656 by 246. Row centres fall at 232, 152, 72 and -8 with a height of 70,
        // so the first row reaches 267, 21 over the top, and the last goes down to -43. The step
        // of 80 leaves gaps of 10.
        float y = 232.0f - 80.0f * static_cast<float>(i);  // scrolled: the first and last rows are cut
        auto* row = place(rows[i], content, {328, y}, {640, 70});
        image(row, {1, 1, 1, 0.08f}, panel, ui::ImageType::Sliced);
        image(place("Icon", row, {45, 35}, {56, 56}), tints[i], gemSprite);
        label(place("Name", row, {260, 35}, {320, 60}), rows[i], 34, colors::white,
              ui::TextAnchor::MiddleLeft);
        label(place("Count", row, {560, 35}, {140, 60}),
              "<color=#ffd54f>x" + std::to_string(12 * (i + 1)) + "</color>", 34, colors::white,
              ui::TextAnchor::MiddleRight);
    }

    // a turned badge
    auto* badge = place("Badge", canvas, {640, 1150}, {150, 56});
    image(badge, {0.85f, 0.2f, 0.25f, 1}, button, ui::ImageType::Sliced);
    label(stretch("Label", badge), "<b>NEW!</b>", 32, colors::white);
    // Turning the badge's own rectangle carries its label along, since that is a child.
    badge->setLocalEulerAngles({0, 0, -18});

    label(place("Footer", canvas, {375, 110}, {700, 100}),
          "The toolkit's draw list through the renderer's 2D pass,\nwith the renderer's font metrics", 24,
          {0.75f, 0.8f, 0.9f, 1});
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "ui-demo.png";
    int frames = 3;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") {
            std::puts(
                "Usage: ui-demo [--out FILE.png] [--frames N]\n"
                "Draws the interface demo canvas in a 450x800 window for N frames (default 3) and saves\n"
                "the last. Regenerate docs/ui-demo.png: SDL_VIDEODRIVER=offscreen ui-demo --out "
                "docs/ui-demo.png");
            return 0;
        }
        // A trailing --out or --frames with no value drops through to the unknown-option error.
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            // Keeps at least one frame, so the f == frames test below can be met even for zero, a
            // negative number or text.
            frames = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "ui-demo: unknown option '%s' (see --help)\n", a.c_str());
            return 2;
        }
    }
    WindowOptions options;
    options.title = "Blastfield interface demo";
    options.resizable = false;
    std::string error;
    auto window = Window::open(options, error);
    if (!window) {
        std::fprintf(stderr, "ui-demo: %s\n", error.c_str());
        return 1;
    }
    // Both systems are set up ahead of buildCanvas, before the first interface component exists.
    // The value returned here is not needed.
    InputSystem::get();
    UiRenderSystem::install();
    buildCanvas();
    bool saved = false;
    std::string failure;
    for (int f = 1; f <= frames; ++f) {
        if (!window->pumpEvents()) break;
        // The request precedes the final runFrame, so that frame supplies the picture. The
        // callback fills saved and failure by reference; both outlive the loop and decide the
        // message and exit status below.
        if (f == frames)
            RenderSystem::get().requestScreenshot(out, [&](bool ok, const std::string& why) {
                saved = ok;
                failure = why;
            });
        Engine::instance().runFrame(1.0f / 30.0f);
        window->present();
    }
    // Tears the scene down while the window is still open.
    Engine::reset();
    window.reset();
    // An empty reason covers a loop that ended before the request was made, as when the window is
    // closed early.
    if (!saved)
        std::fprintf(stderr, "ui-demo: no picture saved: %s\n",
                     failure.empty() ? "no frame drawn" : failure.c_str());
    return saved ? 0 : 1;
}
