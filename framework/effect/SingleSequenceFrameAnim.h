#pragma once
// A one-pass sprite player on the engine's fixed step: while playingAnim, the image shows Source
// frame by frame at mFrame per second; after the last frame it comes back to rest on the first
// (within the same step) and stops. PlayOrStop(true) plays one more pass.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace BaseFramework {

class SingleSequenceFrameAnim : public engine::ComponentBase<SingleSequenceFrameAnim> {
  public:
    SingleSequenceFrameAnim() = default;
    // A copy takes the template's settings and starts its pass afresh.
    SingleSequenceFrameAnim(const SingleSequenceFrameAnim& other);

    void PlayOrStop(bool play) { playingAnim = play; }
    // Stops and destroys the object (at the end of the frame).
    void GODestroy();

    int NextIndex() const { return mIndex; }

    void Awake() override;
    void FixedUpdate() override;

    // tuning (set on the template)
    std::vector<engine::ui::SpriteRef> Source;
    int mFrame = 12;
    bool playingAnim = true;

  private:
    engine::Ref<engine::ui::Image> mImg;
    float mCurTime = 0;
    float mSpace = 0;
    int mIndex = 0;
};

}  // namespace BaseFramework
