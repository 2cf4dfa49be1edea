#pragma once
// A slider that never shows a small positive value as empty: SetValue shows at least
// minThreshold for any value above zero, and keeps the value it was given in realValue.

#include "engine/ui/Slider.h"

namespace BaseFramework::UI {

class BetterSlider : public engine::ComponentBase<BetterSlider, engine::ui::Slider> {
  public:
    float realValue = 0;
    float minThreshold = 0.1f;

    void SetValue(float val);
};

}  // namespace BaseFramework::UI
