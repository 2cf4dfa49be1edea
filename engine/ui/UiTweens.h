#pragma once
// Tweens of interface values, built on tween::to. Each is keyed to the component it moves, so
// engine::tween::kill(component) stops it and it is dropped when the component is destroyed.
// The anchored-position and size tweens are keyed to the RectTransform, like the transform tweens.

#include <glm/vec2.hpp>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Graphic;
class Image;
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Slider;

namespace tween {

ValueTween<float>& fade(Graphic* graphic, float endAlpha, float duration);
ValueTween<float>& fade(CanvasGroup* group, float endAlpha, float duration);
ValueTween<Color>& color(Graphic* graphic, Color end, float duration);
ValueTween<float>& fillAmount(Image* image, float end, float duration);
ValueTween<glm::vec2>& anchorPos(RectTransform* rect, glm::vec2 end, float duration);
ValueTween<float>& anchorPosX(RectTransform* rect, float end, float duration);
ValueTween<float>& anchorPosY(RectTransform* rect, float end, float duration);
ValueTween<glm::vec2>& sizeDelta(RectTransform* rect, glm::vec2 end, float duration);
ValueTween<float>& horizontalNormalizedPos(ScrollRect* scroll, float end, float duration);
ValueTween<float>& verticalNormalizedPos(ScrollRect* scroll, float end, float duration);
ValueTween<float>& value(Slider* slider, float end, float duration);

}  // namespace tween
}  // namespace engine::ui
