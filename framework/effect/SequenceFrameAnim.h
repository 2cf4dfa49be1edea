#pragma once
// The framework's sequence-frame effect: a pooled flash or puff that plays its frame animation
// once and goes back to its pool. Pools are named after the effect's template, whose folder is
// "PoolPrototype/Expression/InstantEffect/SequenceFrameAnim":
//   ExpressionModule::ShowSequenceFrameAnim("BlastFlash", parent)->ShowInWorldPos(parent, at);

#include "framework/effect/FrameAniExpressionEffect.h"

namespace BaseFramework {

class SequenceFrameAnim : public FrameAniExpressionEffect<SequenceFrameAnim> {
  public:
    void Play();
    void Pause();
    void Resume();
};

}  // namespace BaseFramework
