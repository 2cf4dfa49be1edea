#pragma once
// The stored form of a rotation: the four quaternion components x, y, z, w in that order.

#include <string_view>

#include <glm/gtc/quaternion.hpp>

struct QuaternionSerializer {
    static constexpr std::string_view kNrbfClassName = "QuaternionSerializer";
    static constexpr bool kNrbfValueType = true;

    float x = 0, y = 0, z = 0, w = 0;

    QuaternionSerializer() = default;
    explicit QuaternionSerializer(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}

    // glm's constructor takes w first.
    glm::quat Q() const { return glm::quat(w, x, y, z); }

    template <class M>
    void Describe(M& m) {
        m("x", x)("y", y)("z", z)("w", w);
    }
    bool operator==(const QuaternionSerializer&) const = default;
};

inline QuaternionSerializer ToQuaternionSerializer(const glm::quat& q) {
    return QuaternionSerializer(q);
}
