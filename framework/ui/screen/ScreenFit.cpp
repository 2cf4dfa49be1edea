/*
 * Computes one factor from the real and the ideal canvas size and multiplies it into the element's
 * current scale or size. ScreenSizeManager supplies both sizes and the stretch type. Because the
 * factor multiplies whatever the element has at that moment, a second Fit() would compound it;
 * Awake() is its one caller here.
 */
#include "framework/ui/screen/ScreenFit.h"

#include "framework/ui/screen/ScreenSizeManager.h"

namespace BaseFramework::UI {

void ScreenFit::Awake() {
    _rectTransform = engine::ui::RectTransform::of(gameObject());
    Fit();
}

void ScreenFit::Fit() {
    ScreenSizeManager* screen = ScreenSizeManager::instance();
    StretchType stretch = screen->GetStretchType();
    if (stretch == StretchType::None) return;
    // Overwrites a match set beforehand. Height makes c equal r.y and Width makes it r.x: with r =
    // (1.2, 1.0) and Height, c is 1.0.
    if (autoMatch) matchWidthOrHeight = stretch == StretchType::Height ? 1.0f : 0.0f;
    glm::vec2 r = screen->GetCanvasRealSize() / screen->GetIdealSize();
    float c = ScreenSizeManager::LogLerp(r.x, r.y, matchWidthOrHeight);
    applied_ = c;
    engine::Transform* t = transform();
    glm::vec3 scale = t->localScale();
    engine::ui::RectTransform* rect = _rectTransform.get();
    switch (fitType) {
        case FitType::ChangeScale:
            t->setLocalScale(scale * c);
            break;
        case FitType::WidthScale:
            t->setLocalScale({scale.x * c, scale.y, scale.z});
            break;
        case FitType::HeightScale:
            t->setLocalScale({scale.x, scale.y * c, scale.z});
            break;
        case FitType::ChangeSize:
            if (rect) {
                // Both sides are read before either setter runs, so the height is scaled from its
                // original value.
                glm::vec2 size = rect->size() * c;
                rect->setSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, size.x);
                rect->setSizeWithCurrentAnchors(engine::ui::Axis::Vertical, size.y);
            }
            break;
        case FitType::WidthSize:
            if (rect) rect->setSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, rect->size().x * c);
            break;
        case FitType::HeightSize:
            if (rect) rect->setSizeWithCurrentAnchors(engine::ui::Axis::Vertical, rect->size().y * c);
            break;
    }
}

}  // namespace BaseFramework::UI
