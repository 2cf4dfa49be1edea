/*
 * Turns linear progress into eased progress, either by a named formula or by a curve through keys.
 * Most families are written only in their In form; out mirrors that form and inOut joins two
 * half-size copies, so evaluateEase mainly picks a function and a wrapper. AnimationCurve sorts
 * its keys when built, and evaluate relies on that order for its binary search.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabola pieces that reach 1 at 1/d, 2/d, 2.5/d and finally at t = 1; they meet there
// because n equals d squared. The subtraction centres t on the low point of its piece and the
// added constant is the height at that point. For t = 0.5 the second piece gives 7.5625 * 0.0455^2
// + 0.75, about 0.766.
float outBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Plays the In curve at half size up to the middle, then the same curve turned around. With
// inQuad, 0.25 gives 0.25 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
float inOut(float (*in)(float), float t) {
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float inPow(float t, int p) {
    return std::pow(t, static_cast<float>(p));
}
float inSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float inQuad(float t) {
    return t * t;
}
float inCubic(float t) {
    return t * t * t;
}
float inQuart(float t) {
    return inPow(t, 4);
}
float inQuint(float t) {
    return inPow(t, 5);
}
// At t = 0 the power is still 2^-10, about 0.001, so zero is returned explicitly to make the curve
// start exactly at 0.
float inExpo(float t) {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float inCirc(float t) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
// The two coefficients differ by 1, so the curve ends on 1, but the square term wins early and
// pulls it below 0: about -0.088 at t = 0.5.
float inBack(float t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
// The ends are returned directly because the formula leaves about -0.0005 at t = 0 and depends on
// rounding in sin at t = 1.
float inElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float inBounce(float t) {
    return 1 - outBounce(1 - t);
}
float out(float (*in)(float), float t) {
    return 1 - in(1 - t);
}

struct Named {
    const char* name;
    Ease ease;
};
// Names for easeFromName. A new Ease needs a row here to be found by name and a case in
// evaluateEase, which otherwise treats it as linear.
constexpr Named kNames[] = {
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};

}  // namespace

// Progress outside 0 to 1 is clamped first, so it holds the end values instead of running the
// formulas past their range.
float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return inSine(t);
        // Same curve as out(inSine, t), since 1 - (1 - cos((1 - t) * pi / 2)) is sin(t * pi / 2).
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return inQuad(t);
        case Ease::OutQuad:
            return out(inQuad, t);
        case Ease::InOutQuad:
            return inOut(inQuad, t);
        case Ease::InCubic:
            return inCubic(t);
        case Ease::OutCubic:
            return out(inCubic, t);
        case Ease::InOutCubic:
            return inOut(inCubic, t);
        case Ease::InQuart:
            return inQuart(t);
        case Ease::OutQuart:
            return out(inQuart, t);
        case Ease::InOutQuart:
            return inOut(inQuart, t);
        case Ease::InQuint:
            return inQuint(t);
        case Ease::OutQuint:
            return out(inQuint, t);
        case Ease::InOutQuint:
            return inOut(inQuint, t);
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1 : out(inExpo, t);
        case Ease::InOutExpo:
            return inOut(inExpo, t);
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return out(inCirc, t);
        case Ease::InOutCirc:
            return inOut(inCirc, t);
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack:
            return out(inBack, t);
        case Ease::InOutBack:
            return inOut(inBack, t);
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return out(inElastic, t);
        case Ease::InOutElastic:
            return inOut(inElastic, t);
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return inOut(inBounce, t);
    }
    return t;
}

// The match is exact and case-sensitive. On a null or unknown name, out keeps the value it had.
bool easeFromName(const char* name, Ease& out) {
    if (!name) return false;
    for (const Named& n : kNames)
        if (std::strcmp(n.name, name) == 0) {
            out = n.ease;
            return true;
        }
    return false;
}

// The sort is not stable, so keys with equal times may end up in either order.
AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// With t0 < t1, giving both facing tangents the slope of the line makes the Hermite segment
// straight. Equal times would divide by zero, so the slope is then 0.
AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

// Flat tangents make the value leave and arrive at rest: a quarter of the time covers 0.15625 of
// the change.
AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

// Before the first key and after the last the end values hold; a curve without keys gives 0.
float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Time lies strictly between the first and last key here, so the key found exists and has one
    // before it: a is the last key at or before time, b the first one after.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    // h00 and h01 weigh the two values, h10 and h11 the two tangents. Tangents are slopes per unit
    // of time, so they are scaled by span to match s, which runs from 0 to 1.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
