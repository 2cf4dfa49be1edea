/*
 * Switches an image's look by swapping its material, where a null material stands for the normal
 * look.
 */
#include "framework/ui/widget/ImageExtension.h"

#include "framework/ui/widget/UtilHelper.h"

namespace BaseFramework::UI {

void ImageExtension::ImageToGray(engine::ui::Image* image, ImageState imageState) {
    if (!image) return;
    if (imageState == ImageState::NORMAL) {
        image->setMaterial(nullptr);
        return;
    }
    // Tested after NORMAL, so a tagged image still gets its material cleared by that state.
    if (image->gameObject()->compareTag("NoGray")) return;
    image->setMaterial(imageState == ImageState::HALF_GRAY ? UtilHelper::HalfGrayMat()
                                                           : UtilHelper::GrayMat());
}

}  // namespace BaseFramework::UI
