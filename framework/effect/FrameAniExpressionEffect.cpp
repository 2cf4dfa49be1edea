/*
 * Ties a pooled effect's return to the end of its frame animation. Awake fetches the animation
 * through frameAnimation(), which keeps it for later calls, and installs the finish callback
 * there.
 */
#include "framework/effect/FrameAniExpressionEffect.h"

#include "engine/core/SceneObject.h"
#include "framework/effect/EffectErrors.h"
#include "framework/effect/FrameAnimation.h"

namespace BaseFramework {

FrameAnimation* FrameAniExpressionEffect<void>::frameAnimation() {
    if (_frameAnimation) return _frameAnimation.get();
    FrameAnimation* found = gameObject()->getComponentInChildren<FrameAnimation>(true);
    if (!found) throw MissingComponentError(gameObject()->name() + ", component <FrameAnimation> not find");
    _frameAnimation = engine::Ref<FrameAnimation>(found);
    return found;
}

void FrameAniExpressionEffect<void>::Awake() {
    if (!isAutoRecycleOnAniFinish()) return;
    // The callback is stored in the animation, so it holds a checked reference and does nothing
    // once the effect is gone.
    engine::Ref<FrameAniExpressionEffect> self(this);
    frameAnimation()->SetOnAniFinish([self] {
        if (self) self->ReturnToPool();
    });
}

}  // namespace BaseFramework
