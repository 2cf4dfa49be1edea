#pragma once
// Base of everything the interface draws: a colour, an optional material, and whether it takes
// touches (raycastTarget). The colour drawn is the colour times the tint (what button state
// transitions fade), its alpha times the canvas groups above. A graphic needs a RectTransform;
// one is swapped in when the component wakes on a plain object.

#include <memory>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;

// What the layer walk hands each graphic when it draws.
struct DrawContext {
    Color color{1.0f};  // the colour to draw: colour × tint × group alpha
    DrawClip clip;
    // From world space to the space the list is drawn in: none for overlay canvases (their
    // world units are screen pixels); a world-space canvas draws in its own plane.
    glm::mat4 space{1.0f};
};

class Graphic : public Behaviour {
  public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    // Fades the tint to `target` over `duration` seconds (at once when 0); without useAlpha the
    // tint's alpha is kept.
    void crossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = false);
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    Color tint() const { return tint_; }

    RectTransform* rectTransform() const { return RectTransform::of(gameObject()); }
    // The nearest enabled canvas on this object or above.
    Canvas* canvas() const;
    // Colour × tint, alpha × canvas groups.
    Color drawColor() const;
    // The same with the groups' alpha already known (the layer walks work it out on the way).
    Color drawColor(float groupAlpha) const;

    // Adds this graphic's commands to the list.
    virtual void populate(DrawList& out, const DrawContext& ctx) const = 0;
    // Whether this graphic takes a touch at the screen point, by the raycast filters (canvas
    // groups included) on its object and above. The walk stops after an object whose canvas
    // overrides sorting. Groups above one that ignores its parents are skipped.
    virtual bool raycast(glm::vec2 screenPoint, const Camera* eventCamera) const;
    // Its rectangle contains the point (the test before raycast()).
    bool containsScreenPoint(glm::vec2 screenPoint) const;

    void Awake() override;
    void OnDestroy() override;

  protected:
    Graphic() = default;
    Graphic(const Graphic& other);

    // The four world corners as screen points.
    std::array<glm::vec2, 4> screenCorners() const;
    // The four corners in the context's drawing space.
    std::array<glm::vec2, 4> drawCorners(const DrawContext& ctx) const;
    // Lists a quad given in the rectangle's local space (corners lower-left, upper-left,
    // upper-right, lower-right) with the context's colour and clip and this graphic's material.
    DrawQuad& addQuad(DrawList& out, const DrawContext& ctx, const std::array<glm::vec2, 4>& localCorners,
                      const std::array<glm::vec2, 4>& uvs, std::shared_ptr<Texture> texture = nullptr) const;
    // A point of the rectangle's local plane in the context's drawing space (a screen point
    // for an overlay canvas).
    glm::vec2 toScreen(glm::vec2 local, const DrawContext& ctx) const;

  private:
    Color color_{1.0f};
    Color tint_{1.0f};
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    TweenHandle fade_;
};

}  // namespace engine::ui
