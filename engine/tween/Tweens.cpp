/*
 * Builds the ready-made tweens on top of ValueTween, TextTween and TweenSequence. The factories
 * register a tween with TweenSystem and return at once; a value tween calls its getter only when
 * it starts, so the current value at that moment counts, not the one at the call.
 */
#include "engine/tween/Tweens.h"

namespace engine {

// Records the byte offset after each UTF-8 character, so a cut never falls inside one. Bytes of
// the form 10xxxxxx continue a character; any other byte past the first closes the one before. An
// "a" followed by a two-byte character gives the offsets 1 and 3.
TextTween::TextTween(std::function<void(const std::string&)> setter, std::string text, float duration)
    : Tween(duration), setter_(std::move(setter)), text_(std::move(text)) {
    for (size_t i = 0; i < text_.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text_[i]);
        bool continuation = (c & 0xC0) == 0x80;
        if (!continuation && i > 0) boundaries_.push_back(i);
    }
    if (!text_.empty()) boundaries_.push_back(text_.size());
}

void TextTween::apply(float eased, int) {
    if (!setter_) return;
    size_t count = boundaries_.size();
    // Eases that overshoot are clamped to the text. The small addition makes up for products that
    // land just under a whole number before the cast cuts the fraction off: 10 characters at 0.35
    // show 3.
    size_t shown = static_cast<size_t>(std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(count) + 1e-4f);
    if (shown > count) shown = count;
    setter_(shown == 0 ? std::string() : text_.substr(0, boundaries_[shown - 1]));
}

namespace tween {
namespace {

// The getters and setters passed in hold the bare Transform pointer. Setting it as target lets
// advance drop the tween before using them once the transform is destroyed, and lets kill find it.
template <class T>
ValueTween<T>& onTransform(Transform* t, std::function<T()> get, std::function<void(T)> set, T end,
                           float duration) {
    auto& tw = to<T>(std::move(get), std::move(set), end, duration);
    tw.setTarget(t);
    return tw;
}

}  // namespace

ValueTween<glm::vec3>& move(Transform* t, const glm::vec3& end, float duration) {
    return onTransform<glm::vec3>(
        t, [t] { return t->position(); }, [t](glm::vec3 v) { t->setPosition(v); }, end, duration);
}

ValueTween<glm::vec3>& localMove(Transform* t, const glm::vec3& end, float duration) {
    return onTransform<glm::vec3>(
        t, [t] { return t->localPosition(); }, [t](glm::vec3 v) { t->setLocalPosition(v); }, end, duration);
}

// The whole position is read again on each update and only one component is replaced, so tweens on
// different axes can run together.
static ValueTween<float>& localMoveAxis(Transform* t, int axis, float end, float duration) {
    return onTransform<float>(
        t, [t, axis] { return t->localPosition()[axis]; },
        [t, axis](float v) {
            glm::vec3 p = t->localPosition();
            p[axis] = v;
            t->setLocalPosition(p);
        },
        end, duration);
}

ValueTween<float>& localMoveX(Transform* t, float end, float duration) {
    return localMoveAxis(t, 0, end, duration);
}
ValueTween<float>& localMoveY(Transform* t, float end, float duration) {
    return localMoveAxis(t, 1, end, duration);
}
ValueTween<float>& localMoveZ(Transform* t, float end, float duration) {
    return localMoveAxis(t, 2, end, duration);
}

// A blendable tween takes its end as the change itself, which is why the offset can go in as
// localMove's end. The flag must be set before the tween starts.
ValueTween<glm::vec3>& blendableLocalMoveBy(Transform* t, const glm::vec3& by, float duration) {
    auto& tw = localMove(t, by, duration);
    tw.setBlendable(true);
    return tw;
}

ValueTween<glm::vec3>& scale(Transform* t, const glm::vec3& end, float duration) {
    return onTransform<glm::vec3>(
        t, [t] { return t->localScale(); }, [t](glm::vec3 v) { t->setLocalScale(v); }, end, duration);
}

ValueTween<glm::vec3>& scale(Transform* t, float end, float duration) {
    return scale(t, glm::vec3(end), duration);
}

// The three angles are interpolated as plain numbers with no shortest-way correction: from 350 to
// 10 degrees the halfway value is 180.
ValueTween<glm::vec3>& localRotate(Transform* t, const glm::vec3& endEulerDegrees, float duration) {
    return onTransform<glm::vec3>(
        t, [t] { return t->localEulerAngles(); }, [t](glm::vec3 v) { t->setLocalEulerAngles(v); },
        endEulerDegrees, duration);
}

// No target is set, so kill by target finds this tween only if the caller sets one.
TextTween& text(std::function<void(const std::string&)> setter, std::string fullText, float duration) {
    return system().make<TextTween>(std::move(setter), std::move(fullText), duration);
}

// A tween with no length completes on the first step after its delay. Even with a delay of 0 the
// callback therefore waits for the system's update instead of running inside this call.
Tween& delayedCall(float delay, std::function<void()> callback) {
    auto& tw = to<float>([] { return 0.0f; }, [](float) {}, 0.0f, 0.0f);
    tw.setDelay(delay).onComplete(std::move(callback));
    return tw;
}

// The sequence is already in the system's list while still empty. Its parts should be added before
// the next update, as a sequence without length completes there.
TweenSequence& sequence() {
    return system().make<TweenSequence>();
}

int kill(const void* target, bool complete) {
    return system().kill(target, complete);
}

}  // namespace tween
}  // namespace engine
