/*
 * Draws a full-screen quad whose shader leaves a round hole at the target, and decides which
 * touches the quad catches. SetMat is the way in: it stores the target, type and space, projects
 * the target into pixels for the shader and into reference units for btn and the finger, then
 * restarts the finger's bobbing. Touch tests run later from that stored state and project a world
 * target afresh. Awake gives each mask its own material, which SetMat then writes to.
 */
#include "screens/GuideMask.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTweens.h"
#include "framework/ui/dialog/DialogRoot.h"

using engine::ui::RectTransformUtility;

// Leaves out mat, rect and fingerTween_, so a copy starts without them: Awake makes its own
// material and a touch test fills rect again. With a shared material, aiming one mask would move
// the other's hole.
GuideMask::GuideMask(const GuideMask& other)
    : TemplateComponent(other),
      target(other.target),
      btn(other.btn),
      finger(other.finger),
      uisize(other.uisize),
      v4(other.v4),
      isUI(other.isUI),
      Force(other.Force),
      black(other.black),
      white(other.white) {}

// A 2D program like the built-in ones: dims with _Color everywhere but a round hole centred
// _Origin.xy pixels from the screen's centre. _Origin.z is the focus size in reference interface
// units (750 x 1334, matched halfway as the canvas is); the hole's diameter is 0.6 of it, with a
// soft edge and a thin light ring so the eye finds it.
constexpr const char* kMaskVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// On a 750 x 1334 screen a focus size of 400 gives radius 120 and edge 18: nothing is dimmed up to
// 102 pixels from the centre, and the dimming is full from 120. The ring is brightest at 129 and
// is gone at 111 and 147; a clear _Color switches it off. The lower limit of 1.5 keeps the two
// smoothstep edges apart even at radius 0, as GLSL leaves equal edges undefined.
constexpr const char* kMaskFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
uniform vec4 _Origin;
uniform vec2 uScreenSize;
out vec4 fragColor;
void main() {
    float scale = sqrt(max(uScreenSize.x / 750.0, 0.0) * max(uScreenSize.y / 1334.0, 0.0));
    vec2 centre = floor(uScreenSize * 0.5) + _Origin.xy;
    float radius = max(_Origin.z * 0.3 * scale, 0.0);
    float edge = max(radius * 0.15, 1.5);
    float d = distance(gl_FragCoord.xy, centre);
    float outside = smoothstep(radius - edge, radius, d);
    float ring = (1.0 - smoothstep(0.0, edge, abs(d - radius - edge * 0.5))) * step(0.001, _Color.a);
    vec3 rgb = mix(_Color.rgb, vec3(1.0), ring * 0.85);
    float alpha = max(_Color.a * outside, ring * 0.85);
    fragColor = vec4(rgb, alpha * vColor.a);
}
)";

void GuideMask::RegisterShader() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ShaderLibrary::registerShader(kShader, {engine::ShaderKind::Canvas, kMaskVertex, kMaskFragment});
}

void GuideMask::Awake() {
    Graphic::Awake();
    RegisterShader();
    // An own copy, so aiming this mask changes no other graphic.
    mat = material() ? std::make_shared<engine::Material>(*material()) : engine::Material::create(kShader);
    // A copied material may come with another shader, so it is set in both cases.
    mat->setShader(kShader);
    mat->setTransparent(true);
    // v4 may already hold an aim made before Awake, so it is passed on here; the colour starts as
    // white until the next SetMat.
    mat->setVector("_Origin", v4);
    mat->setColor("_Color", white);
    setMaterial(mat);
}

// projections

glm::vec2 GuideMask::AnchoredFromScreen(glm::vec2 s, glm::vec2 screen, glm::vec2 uisize) {
    // Each axis scales by itself: x = 1125 on a screen 1500 pixels wide, with uisize.x = 750,
    // gives 750 * 375 / 1500 = 187.5. Both screen sides must be non-zero.
    return {uisize.x * (s.x - screen.x * 0.5f) / screen.x, uisize.y * (s.y - screen.y * 0.5f) / screen.y};
}

glm::vec2 GuideMask::CenterFromScreen(glm::vec2 s, glm::vec2 screen) {
    // Rounds half the screen down just as the shader does, so the two cancel out: on a width of
    // 751, x = 500 becomes 125 and the shader adds 375 again.
    return {s.x - std::floor(screen.x / 2.0f), s.y - std::floor(screen.y / 2.0f)};
}

// Reads isUI to pick the camera, which is why SetMat stores the flag before it projects.
glm::vec2 GuideMask::ScreenPointOf(const engine::Transform* tf) const {
    const engine::Camera* camera = isUI ? BaseFramework::UI::DialogRoot::uiCamera() : engine::Camera::main();
    return RectTransformUtility::worldToScreenPoint(camera, tf->position());
}

static glm::vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

glm::vec2 GuideMask::GetAnchoredPos(const engine::Transform* tf) const {
    return AnchoredFromScreen(ScreenPointOf(tf), ScreenSize(), uisize);
}

glm::vec2 GuideMask::GetScreenPos_Center(const engine::Transform* tf) const {
    return CenterFromScreen(ScreenPointOf(tf), ScreenSize());
}

// aiming

void GuideMask::SetMat(engine::Transform* tf, int type, bool ui, float size) {
    Force = type;
    target = tf;
    isUI = ui;
    glm::vec2 a(0.0f);
    // Without a target v4 keeps its last value and the hole stays where it was, while `a` stays
    // zero, so a shown finger bobs relative to its own anchor.
    if (tf) {
        a = GetAnchoredPos(tf);
        glm::vec2 c = GetScreenPos_Center(tf);
        v4 = {c.x, c.y, size, 0.0f};
        if (btn) {
            // The touch square's side is half the focus size: 400 gives 200 units, against a drawn
            // hole 240 across. Only world targets are tested against it; interface targets use
            // their own rectangle.
            btn->setSizeDelta({size * 0.5f, size * 0.5f});
            btn->setAnchoredPosition(a);
        }
    }
    bool showFinger = ShowsFinger(type);
    if (finger) {
        finger->gameObject()->setActive(showFinger);
        if (showFinger)
            if (auto* c = finger->gameObject()->getComponent<engine::ui::Canvas>())
                c->setSortingOrder(ui ? 50 : 0);
    }
    if (mat) {
        mat->setVector("_Origin", v4);
        mat->setColor("_Color", type == 1 || type == 6 ? black : white);
    }
    // The bob loops for ever, so the old one must end before the finger is moved or left hidden;
    // otherwise it would go on writing the finger's y.
    fingerTween_.kill(false);
    if (finger) engine::tween::kill(finger.get(), false);
    if (!showFinger || !finger) return;
    glm::vec2 top = a + glm::vec2(0.0f, kFingerRise);
    finger->setAnchoredPosition(top);
    // For a target at y = 100 the finger starts at 300, sinks to 200 in 0.4 seconds and rises
    // again, without end.
    fingerTween_ =
        engine::TweenHandle(engine::ui::tween::anchorPosY(finger.get(), top.y - kFingerBob, kFingerLeg)
                                .setLoops(-1, engine::LoopType::Yoyo));
}

// touches

bool GuideMask::isRaycastLocationValid(glm::vec2 sp, const engine::Camera* eventCamera) const {
    // True means the mask takes the touch, false lets it through. The fixed types are decided
    // before the target is looked at, so 4 and 5 pass touches even with no target, where the
    // hole-test types catch them all.
    if (Force == 1 || Force == 3) return true;
    if (Force == 4 || Force == 5) return false;
    if (!target) return true;
    const engine::ui::RectTransform* hole = nullptr;
    if (isUI) {
        rect = engine::ui::RectTransform::of(target->gameObject());
        hole = rect.get();
    } else if (btn) {
        // The touch area follows a moving world object; the drawn hole does not.
        btn->setAnchoredPosition(GetAnchoredPos(target.get()));
        hole = btn.get();
    }
    if (!hole) return true;
    return !RectTransformUtility::rectangleContainsScreenPoint(hole, sp, eventCamera);
}

// drawing

void GuideMask::populate(engine::ui::DrawList& out, const engine::ui::DrawContext& ctx) const {
    const engine::ui::RectTransform* r = rectTransform();
    if (!r) return;
    engine::ui::Rect box = r->rect();
    glm::vec2 lo(box.x, box.y), hi(box.xMax(), box.yMax());
    // The quad covers the whole rectangle whatever the aim; the hole is cut per pixel in the
    // shader, so moving it needs no new geometry.
    addQuad(out, ctx,
            {glm::vec2(lo.x, lo.y), glm::vec2(lo.x, hi.y), glm::vec2(hi.x, hi.y), glm::vec2(hi.x, lo.y)},
            {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)});
}

void GuideMask::RegisterTemplateFields() {
    auto b = engine::ComponentRegistry::define<GuideMask>("GuideMask");
    b.colorProperty("color", &engine::ui::Graphic::color, &engine::ui::Graphic::setColor)
        .property("raycastTarget", &engine::ui::Graphic::raycastTarget,
                  &engine::ui::Graphic::setRaycastTarget)
        .field("btn", &GuideMask::btn)
        .field("finger", &GuideMask::finger)
        .field("uisize", &GuideMask::uisize)
        .colorField("black", &GuideMask::black)
        .colorField("white", &GuideMask::white);
}
