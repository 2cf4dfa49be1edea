/*
 * Shared base of drawable interface elements: it keeps their colour, fades them, decides whether a
 * touch gets through to them and builds their quads. The drawn colour is the set colour times a
 * tint, and cross-fades change only the tint, so the set colour survives them. Geometry given in
 * the rectangle's local space passes through its world matrix and then ctx.space before it lands
 * in the DrawList.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiObject.h"

namespace engine::ui {

// The running fade is not copied: a copy made in mid-fade keeps the tint reached so far.
Graphic::Graphic(const Graphic& other)
    : Behaviour(other),
      color_(other.color_),
      tint_(other.tint_),
      raycastTarget_(other.raycastTarget_),
      material_(other.material_) {}

void Graphic::Awake() {
    ensureRectTransform(gameObject());
}

void Graphic::OnDestroy() {
    // The tween's callbacks capture this graphic, so it must not outlive it.
    fade_.kill();
}

void Graphic::crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    fade_.kill();
    if (!useAlpha) target.a = tint_.a;
    if (duration <= 0) {
        tint_ = target;
        return;
    }
    auto& tw = tween::to<Color>([this] { return tint_; }, [this](Color c) { tint_ = c; }, target, duration);
    // Keyed apart from the graphic so that stopping the graphic's own tweens leaves the fade alone.
    tw.setTarget(this).setTargetKey(&tint_);
    tw.setEase(Ease::Linear).setIgnoreTimeScale(ignoreTimeScale);
    fade_ = TweenHandle(tw);
}

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Starts from the present tint, so a colour fade under way is stopped and its colour stays
    // where it had got to.
    Color target = tint_;
    target.a = alpha;
    crossFadeColor(target, duration, ignoreTimeScale, true);
}

Canvas* Graphic::canvas() const {
    for (const SceneObject* o = gameObject(); o; o = o->parentObject())
        if (Canvas* c = o->findComponent<Canvas>([](const Canvas* c) { return c->enabled(); })) return c;
    return nullptr;
}

Color Graphic::drawColor() const {
    return drawColor(CanvasGroup::alphaOf(gameObject()));
}

// Alphas multiply: a colour at 0.8, a tint at 0.5 and a group at 0.5 draw at 0.2.
Color Graphic::drawColor(float groupAlpha) const {
    Color c = color_ * tint_;
    c.a *= groupAlpha;
    return c;
}

// Asks the filters on this object and its parents in turn; a single refusal rejects the point.
bool Graphic::raycast(glm::vec2 screenPoint, const Camera* eventCamera) const {
    bool groupsIgnored = false;
    for (const SceneObject* o = gameObject(); o; o = o->parentObject()) {
        bool lastObject = false;
        for (const auto& comp : o->components()) {
            if (comp->isDestroying() || !comp->enabled()) continue;
            // A canvas with its own sorting ends the walk, but only after the remaining components
            // on its object have been asked.
            if (auto* c = dynamic_cast<const Canvas*>(comp.get()); c && c->overrideSorting())
                lastObject = true;
            auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(comp.get());
            if (!filter) continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(comp.get())) {
                if (groupsIgnored) continue;
                if (!group->isRaycastLocationValid(screenPoint, eventCamera)) return false;
                // Set after this group has had its say: groups met later are skipped, while other
                // filters are still asked.
                if (group->ignoreParentGroups()) groupsIgnored = true;
                continue;
            }
            if (!filter->isRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (lastObject) break;
    }
    return true;
}

std::array<glm::vec2, 4> Graphic::screenCorners() const {
    std::array<glm::vec2, 4> out{};
    RectTransform* rt = rectTransform();
    if (!rt) return out;
    auto world = rt->worldCorners();
    for (size_t i = 0; i < 4; ++i) out[i] = glm::vec2(world[i]);
    return out;
}

std::array<glm::vec2, 4> Graphic::drawCorners(const DrawContext& ctx) const {
    std::array<glm::vec2, 4> out{};
    RectTransform* rt = rectTransform();
    if (!rt) return out;
    auto world = rt->worldCorners();
    // The w of 1 lets the translation in ctx.space apply to the corner.
    for (size_t i = 0; i < 4; ++i) out[i] = glm::vec2(ctx.space * glm::vec4(world[i], 1.0f));
    return out;
}

glm::vec2 Graphic::toScreen(glm::vec2 local, const DrawContext& ctx) const {
    RectTransform* rt = rectTransform();
    if (!rt) return local;
    return glm::vec2(ctx.space * rt->localToWorldMatrix() * glm::vec4(local, 0.0f, 1.0f));
}

DrawQuad& Graphic::addQuad(DrawList& out, const DrawContext& ctx,
                           const std::array<glm::vec2, 4>& localCorners, const std::array<glm::vec2, 4>& uvs,
                           std::shared_ptr<Texture> texture) const {
    DrawQuad q;
    // Starts inside out, so the first corner replaces both limits.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // The same product toScreen makes, worked out once for the four corners.
    RectTransform* rt = rectTransform();
    const glm::mat4 toDrawing = rt ? ctx.space * rt->localToWorldMatrix() : glm::mat4(1.0f);
    for (size_t i = 0; i < 4; ++i) {
        q.corners[i] = rt ? glm::vec2(toDrawing * glm::vec4(localCorners[i], 0.0f, 1.0f)) : localCorners[i];
        q.uvs[i] = uvs[i];
        lo = glm::min(lo, q.corners[i]);
        hi = glm::max(hi, q.corners[i]);
    }
    q.bounds = Rect::fromMinMax(lo, hi);
    // Corners 0 and 2 are opposite, so min and max give an upright rectangle even for mirrored
    // uvs: (1, 0) and (0, 1) become 0 to 1 on both axes. The mirroring survives only in q.uvs.
    q.uvRect = Rect::fromMinMax(glm::min(uvs[0], uvs[2]), glm::max(uvs[0], uvs[2]));
    auto near = [](glm::vec2 a, glm::vec2 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };
    // Corner order counts as well: a quad turned by 90 degrees fills its bounds but starts at
    // another corner, so it is not axis-aligned.
    q.axisAligned = near(q.corners[0], lo) && near(q.corners[2], hi) && near(q.corners[1], {lo.x, hi.y}) &&
                    near(q.corners[3], {hi.x, lo.y});
    q.color = ctx.color;
    q.texture = std::move(texture);
    q.material = material();
    q.clip = ctx.clip;
    q.source = this;
    out.commands.emplace_back(std::move(q));
    // The reference points into the command vector and holds only until another command is added.
    return std::get<DrawQuad>(out.commands.back());
}

bool Graphic::containsScreenPoint(glm::vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::rectangleContainsScreenPoint(rt, screenPoint);
}

}  // namespace engine::ui
