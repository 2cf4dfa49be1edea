/*
 * Turns the sprite, or a plain colour without one, into quads for the draw list. populate() picks
 * the route: a sliced image with a usable border becomes up to nine pieces over the whole
 * rectangle, while the others are cut by fillPieces() inside drawingRect(). Each piece goes
 * through addPiece(), which passes on the texture, or null. The layout code gets the sprite's size
 * as the preferred one.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

float Image::preferredWidth() const {
    return sprite_ ? sprite_->size().x : 0.0f;
}
float Image::preferredHeight() const {
    return sprite_ ? sprite_->size().y : 0.0f;
}

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    // With both anchors at one point, the size delta is the size itself.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(sprite_->size());
}

Rect Image::drawingRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect_ || !sprite_ || sprite_->size().x <= 0 || sprite_->size().y <= 0) return r;
    if (r.width <= 0 || r.height <= 0) return r;
    // A 200 × 100 sprite in a 100 × 100 rectangle has ratio 2 against 1, so the width is kept and
    // the height becomes 50; with the pivot at 0.5 the result starts 25 above the bottom.
    float spriteRatio = sprite_->size().x / sprite_->size().y;
    float rectRatio = r.width / r.height;
    glm::vec2 size = r.size();
    if (spriteRatio > rectRatio)
        size.y = r.width / spriteRatio;
    else
        size.x = r.height * spriteRatio;
    // The spare room is shared out by the pivot, as the rectangle itself grows around it.
    glm::vec2 pivot = rt->pivot();
    glm::vec2 min = r.min() + (r.size() - size) * pivot;
    return {min.x, min.y, size.x, size.y};
}

void Image::addPiece(DrawList& out, const DrawContext& ctx, const FillPiece& piece) const {
    addQuad(out, ctx, piece.positions, piece.uvs, sprite_ ? sprite_->texture : nullptr);
}

// Needs a sprite with a size above zero, which populate() checks first: the texture cuts divide by
// it.
void Image::addSliced(DrawList& out, const DrawContext& ctx, const Rect& r, const Rect& uv) const {
    glm::vec4 b = sprite_->border;  // left, bottom, right, top in pixels
    glm::vec2 px = sprite_->size();
    // Borders wider than the rectangle shrink in proportion so they never overlap.
    float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
    // Borders of 30 and 30 in a height of 40 scale by 40 / 60 to 20 each, leaving no middle. The
    // texture cuts below are not scaled, so the whole border art is squeezed in.
    float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
    float xs[4] = {r.x, r.x + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
    float ys[4] = {r.y, r.y + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
    float us[4] = {uv.x, uv.x + uv.width * b.x / px.x, uv.xMax() - uv.width * b.z / px.x, uv.xMax()};
    float vs[4] = {uv.y, uv.y + uv.height * b.y / px.y, uv.yMax() - uv.height * b.w / px.y, uv.yMax()};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            FillPiece p;
            p.positions = {glm::vec2(xs[i], ys[j]), glm::vec2(xs[i], ys[j + 1]),
                           glm::vec2(xs[i + 1], ys[j + 1]), glm::vec2(xs[i + 1], ys[j])};
            p.uvs = {glm::vec2(us[i], vs[j]), glm::vec2(us[i], vs[j + 1]), glm::vec2(us[i + 1], vs[j + 1]),
                     glm::vec2(us[i + 1], vs[j])};
            addPiece(out, ctx, p);
        }
}

void Image::populate(DrawList& out, const DrawContext& ctx) const {
    Rect uv = sprite_ ? sprite_->uvRect() : Rect{0, 0, 1, 1};
    bool hasBorder =
        sprite_ && sprite_->border != glm::vec4(0.0f) && sprite_->size().x > 0 && sprite_->size().y > 0;
    if (type_ == ImageType::Sliced && hasBorder) {
        addSliced(out, ctx, rectTransform() ? rectTransform()->rect() : Rect{}, uv);
        return;
    }
    Rect r = drawingRect();
    if (r.width == 0 || r.height == 0) return;
    if (type_ == ImageType::Filled) {
        for (const FillPiece& p : fillPieces(r, uv, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_))
            addPiece(out, ctx, p);
        return;
    }
    // A full amount comes back as one box, the plain quad. A sliced image without a border ends up
    // here too.
    for (const FillPiece& p : fillPieces(r, uv, FillMethod::Horizontal, 0, 1.0f, false))
        addPiece(out, ctx, p);
}

}  // namespace engine::ui
