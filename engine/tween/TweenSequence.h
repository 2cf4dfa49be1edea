#pragma once
// Several tweens on one timeline: appended ones follow each other, inserted ones start at a given
// time and overlap. The sequence itself is a tween (delay, loops, yoyo, callbacks) and runs on a
// linear timeline unless given an ease.

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenSequence : public Tween {
  public:
    TweenSequence() : Tween(0) {}

    TweenSequence& append(Tween& tween);
    TweenSequence& insert(float atTime, Tween& tween);
    TweenSequence& appendInterval(float seconds);
    TweenSequence& appendCallback(Callback callback);
    TweenSequence& insertCallback(float atTime, Callback callback);

  protected:
    void apply(float eased, int loop) override;
    Ease defaultEaseFor() const override { return Ease::Linear; }

  private:
    struct Part {
        float start = 0;
        std::shared_ptr<Tween> tween;  // null for a callback
        Callback callback;
        bool fired = false;
    };
    void add(float start, Tween* tween, Callback callback);
    float end_ = 0;  // where append places the next part
    float lastTime_ = 0;
    int lastLoop_ = 0;
    std::vector<Part> parts_;
};

}  // namespace engine
