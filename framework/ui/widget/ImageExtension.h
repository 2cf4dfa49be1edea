#pragma once
// Greying out a single interface image: the normal look (the default material), half grey or
// fully grey (the shared grey materials of UtilHelper). Images tagged "NoGray" keep their look.

#include "engine/ui/Image.h"

namespace BaseFramework::UI {

class ImageExtension {
  public:
    enum class ImageState { NORMAL = 0, HALF_GRAY = 1, GRAY = 2 };

    static void ImageToGray(engine::ui::Image* image, ImageState imageState);
};

}  // namespace BaseFramework::UI
