#pragma once
// Animates the interface image on its object through a list of sprites (sequence frames), driven
// by a keyed timer of TimerManager, so TimerManager::OnUpdate() must run each frame:
//   frames every 1 / frameRate s; `loop` passes (0 and 1: one, negative: endless); `delay` before
//   the first frame with the image hidden; `loopInterval` between passes.
// The loop callback runs each time a pass has shown its last frame, the finish callback once when
// the last pass is over (the last frame stays). Disabling the object stops the animation and
// shows the first frame again; enabling it plays from the start, with the full delay, when
// isAutoPlay is on. The timer key is the component's own instance id, so two animations on one
// object keep apart.
//
// A template without frames fails when the copy is created (MissingArgumentError for "spts").

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace BaseFramework {

class FrameAnimation : public engine::ComponentBase<FrameAnimation> {
  public:
    using Action = std::function<void()>;

    FrameAnimation() = default;
    // A copy takes the template's settings, not its state or callbacks.
    FrameAnimation(const FrameAnimation& other);

    // playing
    void Play();
    void Pause();
    void Resume();
    // Each replaces the callback; null clears it.
    void SetOnAniLoopOne(Action action) { _onAniLoopOne = std::move(action); }
    void SetOnAniFinish(Action action) { _onAniFinish = std::move(action); }

    // state, for diagnostics and tests
    const std::string& TimerKey() const { return _instanceId; }
    int CurrentIndex() const { return _curSptIndex; }
    int LoopsLeft() const { return _loopTime; }

    // hooks
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // tuning (set on the template)
    std::vector<engine::ui::SpriteRef> spts;
    int frameRate = 12;
    bool isAutoPlay = true;
    float loopInterval = 0;
    float delay = 0;
    int loop = 1;

  private:
    void Reset();
    void Show(int index);
    void FrameStep();
    void LoopEnd();

    engine::Ref<engine::ui::Image> _img;
    int _sptLength = 0;
    std::string _instanceId;
    float _timeSpace = 0;
    float _delayTime = 0;
    int _loopTime = 0;
    int _curSptIndex = 0;
    Action _onAniFinish;
    Action _onAniLoopOne;
};

}  // namespace BaseFramework
