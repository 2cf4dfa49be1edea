/*
 * Stores the given value untouched and shows an adjusted one: by default 0.03 shows as 0.1, -1 as
 * 0.
 */
#include "framework/ui/widget/BetterSlider.h"

#include <algorithm>

namespace BaseFramework::UI {

void BetterSlider::SetValue(float val) {
    realValue = val;
    setValue(val <= 0 ? 0.0f : std::max(minThreshold, val));
}

}  // namespace BaseFramework::UI
