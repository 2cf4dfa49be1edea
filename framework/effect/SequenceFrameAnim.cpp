/*
 * Forwards playback control to the effect's FrameAnimation; each call throws MissingComponentError
 * if none is found.
 */
#include "framework/effect/SequenceFrameAnim.h"

#include "framework/effect/FrameAnimation.h"

namespace BaseFramework {

void SequenceFrameAnim::Play() {
    frameAnimation()->Play();
}

void SequenceFrameAnim::Pause() {
    frameAnimation()->Pause();
}

void SequenceFrameAnim::Resume() {
    frameAnimation()->Resume();
}

}  // namespace BaseFramework
