#pragma once
// A keyframe clip: tracks that move the local position, rotation (Euler degrees) or scale of named
// children of the animated object over time, sampled linearly between keys (rotations through
// slerp). A looping clip wraps its time; a clip that does not loop holds its last keys.

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale };

struct AnimationKey {
    float time = 0;
    glm::vec3 value{0.0f};
};

struct AnimationTrack {
    std::string path;  // of the child under the animated object ("" for the object itself)
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // in time order

    // The value at `time`; the first or last key outside the keys' range.
    glm::vec3 sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<AnimationTrack> tracks;

    // Clip time for `elapsed` seconds of play.
    float wrap(float elapsed) const;
};

}  // namespace engine
