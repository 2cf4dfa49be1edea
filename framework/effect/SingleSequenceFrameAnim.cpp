/*
 * Steps an image through Source on the fixed update, using mCurTime as a countdown to the next
 * frame. The countdown starts at 0, so the first pass shows its first frame at once.
 */
#include "framework/effect/SingleSequenceFrameAnim.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace BaseFramework {

SingleSequenceFrameAnim::SingleSequenceFrameAnim(const SingleSequenceFrameAnim& other)
    : engine::ComponentBase<SingleSequenceFrameAnim>(other),
      Source(other.Source),
      mFrame(other.mFrame),
      playingAnim(other.playingAnim) {}

void SingleSequenceFrameAnim::Awake() {
    mImg = engine::Ref<engine::ui::Image>(getComponent<engine::ui::Image>());
}

void SingleSequenceFrameAnim::GODestroy() {
    playingAnim = false;
    engine::destroy(gameObject());
}

void SingleSequenceFrameAnim::FixedUpdate() {
    if (!playingAnim || Source.empty()) return;
    mSpace = 1.0f / static_cast<float>(mFrame);
    mCurTime -= engine::Time::fixedDeltaTime();
    if (mCurTime > 0) return;
    if (mIndex >= static_cast<int>(Source.size())) mIndex = 0;  // the list was shortened meanwhile
    if (mImg) mImg->setSprite(Source[static_cast<size_t>(mIndex)]);
    // The overshoot is dropped, so frames last whole steps: at 12 per second with a 0.02 s step,
    // each takes 5 steps, or 0.1 s.
    mCurTime = mSpace;
    mIndex += 1;
    if (mIndex < static_cast<int>(Source.size())) return;
    // mCurTime keeps its full interval, so a replay waits one frame time before stepping.
    mIndex = 0;
    if (mImg) mImg->setSprite(Source[0]);
    playingAnim = false;
}

}  // namespace BaseFramework
