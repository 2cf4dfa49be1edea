/*
 * Plays sprite frames through one keyed timer per component. Awake fixes the frame count, step
 * time and key, and Play needs all three. Each timer pass calls FrameStep once per frame and then
 * LoopEnd, which either reports the finish or calls Play for another pass. Reset stops the timer
 * and restores the counters.
 */
#include "framework/effect/FrameAnimation.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "framework/core/TimerManager.h"
#include "framework/effect/EffectErrors.h"

namespace BaseFramework {

FrameAnimation::FrameAnimation(const FrameAnimation& other)
    : engine::ComponentBase<FrameAnimation>(other),
      spts(other.spts),
      frameRate(other.frameRate),
      isAutoPlay(other.isAutoPlay),
      loopInterval(other.loopInterval),
      delay(other.delay),
      loop(other.loop) {}

void FrameAnimation::Awake() {
    if (spts.empty())
        throw MissingArgumentError("spts", "[FrameAnimation]" + gameObject()->name() + ", sptes is empty");
    _img = engine::Ref<engine::ui::Image>(getComponent<engine::ui::Image>());
    // Count and step are read once, so later changes to spts or frameRate do not reach them.
    // frameRate must be above 0; 12 gives a step of about 0.083 s.
    _sptLength = static_cast<int>(spts.size());
    _timeSpace = 1.0f / static_cast<float>(frameRate);
    // The component's own id, not its object's: two animations on one object keep apart.
    _instanceId = std::to_string(instanceId());
    Reset();
}

void FrameAnimation::OnEnable() {
    if (isAutoPlay) Play();
}

void FrameAnimation::OnDisable() {
    Reset();
}

void FrameAnimation::Reset() {
    // A zero count means Awake has not got past its check, so there may be no frame for Show(0) to
    // index.
    if (_sptLength == 0) return;
    TimerManager::Stop(_instanceId);
    _curSptIndex = 0;
    _delayTime = delay;
    _loopTime = loop;
    Show(0);
}

void FrameAnimation::Show(int index) {
    if (_img) _img->setSprite(spts[static_cast<size_t>(index)]);
}

void FrameAnimation::Play() {
    // A copy whose creation failed (no frames) has nothing to play.
    if (_sptLength == 0) return;
    // With a delay pending the image is hidden; the first FrameStep turns it on again.
    if (_img) _img->setEnabled(_delayTime <= 0);
    engine::Ref<FrameAnimation> self(this);
    TimerManager::Start(
        _instanceId,
        [self] {
            if (self) self->FrameStep();
        },
        _delayTime, _timeSpace, _sptLength,
        [self] {
            if (self) self->LoopEnd();
        });
}

void FrameAnimation::Pause() {
    if (_sptLength > 0) TimerManager::PauseOrResume(_instanceId, true);
}

void FrameAnimation::Resume() {
    if (_sptLength > 0) TimerManager::PauseOrResume(_instanceId, false);
}

void FrameAnimation::FrameStep() {
    if (_img && !_img->enabled()) _img->setEnabled(true);
    Show(_curSptIndex);
    // With 3 frames the index goes 0, 1, 2 and wraps to 0, so zero here means that the last frame
    // has just been shown.
    _curSptIndex = (_curSptIndex + 1) % _sptLength;
    if (_curSptIndex == 0 && _onAniLoopOne) _onAniLoopOne();
}

void FrameAnimation::LoopEnd() {
    // loop = 3 counts down to 2 and 1, replaying each time, then finishes at 0: three passes. loop
    // = 0 drops to -1 and finishes after one. A negative start skips the countdown and replays
    // endlessly.
    if (_loopTime >= 0) {
        _loopTime -= 1;
        if (_loopTime <= 0) {
            if (_onAniFinish) _onAniFinish();
            return;
        }
    }
    // Later passes wait loopInterval instead of delay, and Play hides the image during that wait
    // too.
    _delayTime = loopInterval;
    Play();
}

}  // namespace BaseFramework
