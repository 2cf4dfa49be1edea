/*
 * wrap turns play time into clip time, and sample turns clip time into a track's value.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace engine {

glm::vec3 AnimationTrack::sample(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& b = keys[i];
        if (time > b.time) continue;
        const AnimationKey& a = keys[i - 1];
        float span = b.time - a.time;
        // With keys at 1 and 3, time 2.5 gives 0.75 of the way to the later key.
        float t = span > 0 ? (time - a.time) / span : 1.0f;
        return glm::mix(a.value, b.value, t);
    }
    return keys.back().value;
}

float AnimationClip::wrap(float elapsed) const {
    if (length <= 0) return 0;
    if (!loop) return elapsed < length ? elapsed : length;
    float t = std::fmod(elapsed, length);
    // fmod keeps the sign: -0.5 in a clip of length 2 becomes 1.5.
    return t < 0 ? t + length : t;
}

}  // namespace engine
