/*
 * Scale tweens around the size recorded in Awake give the press and release their motion. Every
 * target is a multiple of that recorded size, not of the current scale, so repeated presses do not
 * add up. Awake must therefore run before the first press.
 */
#include "framework/ui/widget/JellyButton.h"

#include "engine/tween/Tweens.h"

namespace BaseFramework::UI {

namespace {
void runAll(const std::vector<std::function<void()>>& list) {
    // Runs over a copy, so a callback may add to or clear the list without upsetting the loop.
    auto snapshot = list;
    for (auto& f : snapshot)
        if (f) f();
}
}  // namespace

JellyButton::JellyButton(const JellyButton& other)
    : TemplateComponent(other),
      pointDownScale(other.pointDownScale),
      pointDownScaleTime(other.pointDownScaleTime),
      time(other.time),
      decreaseTime(other.decreaseTime),
      shrink(other.shrink),
      increaseShrink(other.increaseShrink),
      expand(other.expand),
      decreaseExpand(other.decreaseExpand) {}

void JellyButton::Awake() {
    _originScale = transform()->localScale();
}

void JellyButton::onPointerDown(engine::ui::PointerEventData&) {
    engine::tween::scale(transform(), _originScale * pointDownScale, pointDownScaleTime);
    runAll(onPointDownEvent);
}

void JellyButton::onPointerUp(engine::ui::PointerEventData&) {
    const glm::vec3 o = _originScale;
    const float t = time, d = decreaseTime;
    engine::Transform* tr = transform();
    auto& seq = engine::tween::sequence();
    // With the defaults the swings go to 0.8, 1.05, 0.9, 1.02 and 1 times the size in 0.1, 0.09,
    // 0.08, 0.07 and 0.06 s. The last duration stays positive only while decreaseTime is below a
    // quarter of time.
    seq.append(engine::tween::scale(tr, o * shrink, t));
    seq.append(engine::tween::scale(tr, o * expand, t - d));
    seq.append(engine::tween::scale(tr, o * (shrink + increaseShrink), t - 2 * d));
    seq.append(engine::tween::scale(tr, o * (expand - decreaseExpand), t - 3 * d));
    seq.append(engine::tween::scale(tr, o, t - 4 * d));
    seq.setTarget(this);
    // The completion runs later, so it tests the component before touching its callbacks.
    engine::Ref<JellyButton> self(this);
    seq.onComplete([self] {
        if (self) runAll(self->onPointUpEvent);
    });
}

}  // namespace BaseFramework::UI
