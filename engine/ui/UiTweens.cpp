/*
 * Builds tweens that move one property of an interface component towards an end value. Each public
 * function supplies a getter and a setter for its property, and a shared helper wraps them so they
 * check that the component still exists, then keys the tween to it. The tween comes back by
 * reference, so a caller can configure it further.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine::ui::tween {
namespace {

// Getter and setter read through a Ref, so a tween outliving its target does nothing.
template <class T, class C, class Get, class Set>
ValueTween<T>& make(C* target, Get get, Set set, T end, float duration) {
    // The lambdas below run long after this call has returned, so they capture the Ref by copy and
    // test it on each use.
    Ref<C> ref(target);
    // The getter must return something even when the target is gone, hence the value-initialised
    // T; the setter then skips the write.
    auto& tw = engine::tween::to<T>([ref, get]() { return ref ? get(*ref) : T{}; },
                                    [ref, set](T v) {
                                        if (ref) set(*ref, v);
                                    },
                                    end, duration);
    // The key is the component pointer itself, so tweens of different properties on one component
    // share it and a kill by that component reaches them together.
    tw.setTarget(target);
    return tw;
}

}  // namespace

ValueTween<float>& fade(Graphic* g, float endAlpha, float duration) {
    return make<float>(
        g, [](Graphic& x) { return x.color().a; }, [](Graphic& x, float a) { x.setAlpha(a); }, endAlpha,
        duration);
}

ValueTween<float>& fade(CanvasGroup* g, float endAlpha, float duration) {
    return make<float>(
        g, [](CanvasGroup& x) { return x.alpha(); }, [](CanvasGroup& x, float a) { x.setAlpha(a); }, endAlpha,
        duration);
}

// Covers all four channels, alpha included, so running it beside a fade of the same graphic has
// both writing alpha.
ValueTween<Color>& color(Graphic* g, Color end, float duration) {
    return make<Color>(
        g, [](Graphic& x) { return x.color(); }, [](Graphic& x, Color c) { x.setColor(c); }, end, duration);
}

ValueTween<float>& fillAmount(Image* image, float end, float duration) {
    return make<float>(
        image, [](Image& x) { return x.fillAmount(); }, [](Image& x, float v) { x.setFillAmount(v); }, end,
        duration);
}

// Writes both axes at each step, so it competes with a single-axis tween running on the same
// rectangle.
ValueTween<glm::vec2>& anchorPos(RectTransform* rt, glm::vec2 end, float duration) {
    return make<glm::vec2>(
        rt, [](RectTransform& x) { return x.anchoredPosition(); },
        [](RectTransform& x, glm::vec2 v) { x.setAnchoredPosition(v); }, end, duration);
}

ValueTween<float>& anchorPosX(RectTransform* rt, float end, float duration) {
    return make<float>(
        rt, [](RectTransform& x) { return x.anchoredPosition().x; },
        [](RectTransform& x, float v) {
            // The other axis is read afresh at each step instead of being captured at the start.
            // If y moves from 5 to 8 meanwhile, this writes {v, 8}, so an x and a y tween can run
            // together.
            x.setAnchoredPosition({v, x.anchoredPosition().y});
        },
        end, duration);
}

ValueTween<float>& anchorPosY(RectTransform* rt, float end, float duration) {
    return make<float>(
        rt, [](RectTransform& x) { return x.anchoredPosition().y; },
        [](RectTransform& x, float v) {
            x.setAnchoredPosition({x.anchoredPosition().x, v});
        },
        end, duration);
}

ValueTween<glm::vec2>& sizeDelta(RectTransform* rt, glm::vec2 end, float duration) {
    return make<glm::vec2>(
        rt, [](RectTransform& x) { return x.sizeDelta(); },
        [](RectTransform& x, glm::vec2 v) { x.setSizeDelta(v); }, end, duration);
}

ValueTween<float>& horizontalNormalizedPos(ScrollRect* s, float end, float duration) {
    return make<float>(
        s, [](ScrollRect& x) { return x.horizontalNormalizedPosition(); },
        [](ScrollRect& x, float v) { x.setHorizontalNormalizedPosition(v); }, end, duration);
}

ValueTween<float>& verticalNormalizedPos(ScrollRect* s, float end, float duration) {
    return make<float>(
        s, [](ScrollRect& x) { return x.verticalNormalizedPosition(); },
        [](ScrollRect& x, float v) { x.setVerticalNormalizedPosition(v); }, end, duration);
}

// Steps go through setValue, so whatever the slider does there happens during the tween too.
ValueTween<float>& value(Slider* s, float end, float duration) {
    return make<float>(
        s, [](Slider& x) { return x.value(); }, [](Slider& x, float v) { x.setValue(v); }, end, duration);
}

}  // namespace engine::ui::tween
