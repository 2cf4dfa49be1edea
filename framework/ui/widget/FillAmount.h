#pragma once
// Sets an image's fill amount when there is an image, and hands the image back so calls chain.

#include "engine/ui/Image.h"

namespace BaseFramework {

inline engine::ui::Image* FillAmount(engine::ui::Image* image, float fillAmount) {
    if (image) image->setFillAmount(fillAmount);
    return image;
}

}  // namespace BaseFramework
