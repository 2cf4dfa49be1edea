/*
 * Measures interface rectangles in world space, tests whether a point falls inside one, and
 * changes anchored position or size one axis at a time. Measurements follow two routes:
 * GetWordRect and GetCenterPosition compute from position, size and world scale, while
 * RelativePosition and GetWorldSize read the world corners. IsPositionIn builds on GetWordRect.
 * Nothing is cached, so each call reflects the rectangle's current state.
 */
#include "framework/extension/RectTransformExtension.h"

#include <stdexcept>

#include "engine/render/Camera.h"

namespace BaseFramework {

namespace {

const engine::ui::RectTransform* RectOf(const engine::Transform* t) {
    // The alive test comes before the cast, so a destroyed transform gives null just as a
    // non-interface one does.
    if (!t || !t->alive()) return nullptr;
    return dynamic_cast<const engine::ui::RectTransform*>(t);
}

// The rectangle's size times its world scale.
glm::vec2 ScaledSize(const engine::ui::RectTransform* r) {
    const glm::vec3 scale = r->lossyScale();
    return r->size() * glm::vec2(scale.x, scale.y);
}

}  // namespace

engine::Rect RectTransformExtension::GetWordRect(const engine::Transform* t) {
    const engine::ui::RectTransform* r = RectOf(t);
    if (!r) throw std::invalid_argument("[GetWordRect] transform is null");
    const glm::vec2 size = ScaledSize(r);
    const glm::vec3 at = r->position();
    // Position is taken as the centre whatever the pivot: at (10, 5) with scaled size (4, 2) the
    // result starts at (8, 4).
    return {at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y};
}

bool RectTransformExtension::IsPositionIn(const engine::Transform* t, glm::vec3 position, bool worldSpace,
                                          float rectScale) {
    // Tested first so that GetWordRect below cannot throw for a missing rectangle.
    if (!RectOf(t)) return false;
    if (!worldSpace) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return false;
        position = camera->screenToWorldPoint(position);
    }
    const engine::Rect rect = GetWordRect(t);
    // With rectScale 2, a width of 4 gives a half width of 4, doubling the hit area around an
    // unchanged centre.
    const glm::vec2 half = rect.size() * 0.5f * rectScale;
    const glm::vec2 centre = rect.center();
    return engine::Rect::fromMinMax(centre - half, centre + half).contains(glm::vec2(position));
}

glm::vec3 RectTransformExtension::RelativePosition(const R* r, const R* target) {
    if (!ok(r) || !ok(target)) return glm::vec3(0.0f);
    const auto corners = target->worldCorners();
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre for any pivot.
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    return centre - r->position();
}

glm::vec2 RectTransformExtension::GetWorldSize(const R* r) {
    if (!ok(r)) return glm::vec2(0.0f);
    const auto corners = r->worldCorners();
    return {glm::distance(corners[0], corners[3]), glm::distance(corners[0], corners[1])};
}

glm::vec3 RectTransformExtension::GetCenterPosition(const R* r) {
    if (!ok(r)) return glm::vec3(0.0f);
    // Pivot (0, 0) with scaled size (100, 40) gives an offset of (50, 20); a pivot of (0.5, 0.5)
    // gives none.
    const glm::vec2 off = (glm::vec2(0.5f) - r->pivot()) * ScaledSize(r);
    return r->position() + glm::vec3(off, 0.0f);
}

RectTransformExtension::R* RectTransformExtension::AnchorPosX(R* r, float x) {
    if (ok(r)) r->setAnchoredPosition({x, r->anchoredPosition().y});
    return r;
}

RectTransformExtension::R* RectTransformExtension::AnchorPosY(R* r, float y) {
    if (ok(r)) r->setAnchoredPosition({r->anchoredPosition().x, y});
    return r;
}

RectTransformExtension::R* RectTransformExtension::SetSizeWidth(R* r, float width) {
    if (ok(r)) r->setSizeDelta({width, r->sizeDelta().y});
    return r;
}

RectTransformExtension::R* RectTransformExtension::SetSizeHeight(R* r, float height) {
    if (ok(r)) r->setSizeDelta({r->sizeDelta().x, height});
    return r;
}

RectTransformExtension::R* RectTransformExtension::SetSize(R* r, glm::vec2 size) {
    if (ok(r)) r->setSizeDelta(size);
    return r;
}

}  // namespace BaseFramework
