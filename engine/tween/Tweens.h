#pragma once
// The tween factories game code calls. Each returns the new tween for chaining its settings.

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Any value through a getter and setter, from the value read at start to `end`.
template <class T>
class ValueTween : public Tween {
  public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // The end is an offset from the start value.
    ValueTween& setRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    // Each update adds its change to the current value instead of setting it, so several tweens
    // on one value add up.
    ValueTween& setBlendable(bool blendable = true) {
        blendable_ = blendable;
        return *this;
    }
    // Starts from this value instead of the current one.
    ValueTween& setFrom(T from) {
        from_ = from;
        hasFrom_ = true;
        return *this;
    }

  protected:
    void captureStart() override {
        start_ = hasFrom_ ? from_ : (getter_ ? getter_() : T{});
        change_ = relative_ || blendable_ ? end_ : end_ - start_;
        applied_ = T{};
    }
    void apply(float eased, int loop) override {
        T offset = change_ * eased;
        if (loopType() == LoopType::Incremental) offset = offset + change_ * static_cast<float>(loop);
        if (blendable_) {
            T current = getter_ ? getter_() : T{};
            if (setter_) setter_(current + (offset - applied_));
            applied_ = offset;
            return;
        }
        if (setter_) setter_(start_ + offset);
    }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T end_{}, start_{}, change_{}, applied_{}, from_{};
    bool relative_ = false, blendable_ = false, hasFrom_ = false;
};

// Reveals a text character by character (UTF-8 aware) over the duration.
class TextTween : public Tween {
  public:
    TextTween(std::function<void(const std::string&)> setter, std::string text, float duration);

  protected:
    void apply(float eased, int loop) override;

  private:
    std::function<void(const std::string&)> setter_;
    std::string text_;
    std::vector<size_t> boundaries_;  // byte offset after each character
};

namespace tween {

inline TweenSystem& system() {
    return TweenSystem::get();
}

template <class T>
ValueTween<T>& to(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return system().make<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
}

ValueTween<glm::vec3>& move(Transform* t, const glm::vec3& end, float duration);
ValueTween<glm::vec3>& localMove(Transform* t, const glm::vec3& end, float duration);
ValueTween<float>& localMoveX(Transform* t, float end, float duration);
ValueTween<float>& localMoveY(Transform* t, float end, float duration);
ValueTween<float>& localMoveZ(Transform* t, float end, float duration);
// Adds `by` to the local position over the duration; several such tweens add up.
ValueTween<glm::vec3>& blendableLocalMoveBy(Transform* t, const glm::vec3& by, float duration);
ValueTween<glm::vec3>& scale(Transform* t, const glm::vec3& end, float duration);
ValueTween<glm::vec3>& scale(Transform* t, float end, float duration);
ValueTween<glm::vec3>& localRotate(Transform* t, const glm::vec3& endEulerDegrees, float duration);
TextTween& text(std::function<void(const std::string&)> setter, std::string fullText, float duration);
// Calls `callback` after `delay` seconds of game time.
Tween& delayedCall(float delay, std::function<void()> callback);
TweenSequence& sequence();

// Stops every tween of the target (with complete: jumps to their ends first).
int kill(const void* target, bool complete = false);

}  // namespace tween
}  // namespace engine
