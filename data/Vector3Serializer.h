#pragma once
// The stored form of a position: a value-type record with `isNull` (no position stored) and the
// three coordinates. Made from a truth value it is always "no position", whichever the value.

#include <string_view>

#include <glm/vec3.hpp>

struct Vector3Serializer {
    static constexpr std::string_view kNrbfClassName = "Vector3Serializer";
    static constexpr bool kNrbfValueType = true;

    bool isNull = false;
    float x = 0, y = 0, z = 0;

    Vector3Serializer() = default;
    explicit Vector3Serializer(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    explicit Vector3Serializer(bool) : isNull(true) {}

    glm::vec3 V3() const { return {x, y, z}; }

    template <class M>
    void Describe(M& m) {
        m("isNull", isNull)("x", x)("y", y)("z", z);
    }
    bool operator==(const Vector3Serializer&) const = default;
};

inline Vector3Serializer ToVector3Serializer(const glm::vec3& v) {
    return Vector3Serializer(v);
}
