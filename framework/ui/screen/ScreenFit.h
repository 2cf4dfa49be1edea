#pragma once
// Placed on interface elements in templates: when the element is created it scales or resizes
// itself by the factor that makes the ideal layout fit the real canvas (ScreenSizeManager). On a
// screen of the ideal proportions it changes nothing. With autoMatch (the template's "auto") it
// follows the height on relatively wider canvases and the width on relatively taller ones.

#include "engine/template/TemplateComponent.h"
#include "engine/ui/RectTransform.h"

namespace BaseFramework::UI {

class ScreenFit : public engine::TemplateComponent<ScreenFit> {
  public:
    enum class FitType {
        ChangeScale = 0,
        ChangeSize = 1,
        WidthScale = 2,
        HeightScale = 3,
        WidthSize = 4,
        HeightSize = 5
    };

    float matchWidthOrHeight = 0.5f;
    bool autoMatch = true;
    FitType fitType = FitType::ChangeScale;

    // The factor applied, 1 when nothing was fitted.
    float appliedFactor() const { return applied_; }

    void Awake() override;

  private:
    void Fit();

    engine::Ref<engine::ui::RectTransform> _rectTransform;
    float applied_ = 1.0f;
};

// Marks elements in templates; it has no data and no behaviour.
class ScreenFitSpecific : public engine::TemplateComponent<ScreenFitSpecific> {};

}  // namespace BaseFramework::UI
