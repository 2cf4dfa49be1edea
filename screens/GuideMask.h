#pragma once
// The guide dialog's full-screen layer: its material darkens the screen with "_Color" except a
// hole around the target ("_Origin": centre in pixels from the screen centre, size in z), a finger
// bobs above the target, and as the graphic's own touch filter it lets through only the touches
// inside the target (focus types below).
//
//   type  finger  colour  touches        type  finger  colour  touches
//   0     no      clear   hole test      4     yes     clear   all pass
//   1     no      dim     all caught     5     no      clear   all pass
//   2     yes     clear   hole test      6     yes     dim     hole test
//   3     no      clear   all caught     other no      clear   hole test

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/template/TemplateComponent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"

class GuideMask : public engine::TemplateComponent<GuideMask, engine::ui::Graphic>,
                  public engine::ui::ICanvasRaycastFilter {
  public:
    static constexpr const char* kShader = "UI/GuideMask";
    static constexpr float kFingerRise = 200.0f;
    static constexpr float kFingerBob = 100.0f;
    static constexpr float kFingerLeg = 0.4f;

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::ui::RectTransform> btn;
    engine::Ref<engine::ui::RectTransform> finger;
    mutable engine::Ref<engine::ui::RectTransform> rect;
    glm::vec2 uisize{750.0f, 1334.0f};
    glm::vec4 v4{1.0f, 1.0f, 1.0f, 1.0f};
    bool isUI = false;
    std::shared_ptr<engine::Material> mat;
    int Force = 0;
    engine::ui::Color black{0.0f, 0.0f, 0.0f, 0.7f};
    engine::ui::Color white{0.0f, 0.0f, 0.0f, 0.0f};

    GuideMask() = default;
    GuideMask(const GuideMask& other);

    void SetMat(engine::Transform* target, int type, bool isUI, float size);
    bool isRaycastLocationValid(glm::vec2 sp, const engine::Camera* eventCamera) const override;

    // projections: reference units and pixels, both from the screen centre
    glm::vec2 GetAnchoredPos(const engine::Transform* tf) const;
    glm::vec2 GetScreenPos_Center(const engine::Transform* tf) const;
    // The same from a screen point and a screen size, for the two above and for tests.
    static glm::vec2 AnchoredFromScreen(glm::vec2 s, glm::vec2 screen, glm::vec2 uisize);
    static glm::vec2 CenterFromScreen(glm::vec2 s, glm::vec2 screen);
    static bool ShowsFinger(int type) { return type == 2 || type == 4 || type == 6; }

    void populate(engine::ui::DrawList& out, const engine::ui::DrawContext& ctx) const override;

    static void RegisterTemplateFields();
    // The mask's GPU program, "UI/GuideMask" (registered once, on first use).
    static void RegisterShader();

  protected:
    void Awake() override;

  private:
    glm::vec2 ScreenPointOf(const engine::Transform* tf) const;
    engine::TweenHandle fingerTween_;
};
