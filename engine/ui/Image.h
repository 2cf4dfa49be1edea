#pragma once
// A sprite (or a plain colour without one) drawn in the rectangle. Simple images stretch the
// sprite over the rectangle, or fit it inside keeping its proportions with preserveAspect;
// sliced images keep the sprite's border at its pixel size and stretch the middle; filled images
// show only `fillAmount` of it (see ImageFill.h).

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };

class Image : public ComponentBase<Image, Graphic>, public ILayoutElement {
  public:
    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    float fillAmount() const { return fillAmount_; }
    // Limited to [0, 1].
    void setFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }

    // The rectangle (local, relative to the pivot) the sprite is drawn in: the whole rectangle,
    // or the largest one of the sprite's proportions inside it with preserveAspect.
    Rect drawingRect() const;
    // Sets the rectangle's size to the sprite's pixel size.
    void setNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;

    void populate(DrawList& out, const DrawContext& ctx) const override;

  private:
    void addPiece(DrawList& out, const DrawContext& ctx, const FillPiece& piece) const;
    void addSliced(DrawList& out, const DrawContext& ctx, const Rect& r, const Rect& uv) const;

    SpriteRef sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
};

}  // namespace engine::ui
