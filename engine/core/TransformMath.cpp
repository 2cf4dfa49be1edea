#include "engine/core/TransformMath.h"

#include <cstring>

namespace engine {
namespace {

// One column. Each lane does what glm's scalar code does for its row: glm's vec4 operators work
// lane by lane, and a multiply of matrices sums its four terms from left to right.
typedef float Lanes __attribute__((vector_size(16)));

struct Columns {
    Lanes c[4];
};

Lanes splat(float f) {
    return Lanes{f, f, f, f};
}

Columns load(const glm::mat4& m) {
    Columns out;
    std::memcpy(&out, &m[0][0], sizeof out);
    return out;
}

// glm's mat4 * mat4.
Columns multiply(const Columns& a, const Columns& b) {
    Columns r;
    for (int j = 0; j < 4; ++j)
        r.c[j] = a.c[0] * splat(b.c[j][0]) + a.c[1] * splat(b.c[j][1]) + a.c[2] * splat(b.c[j][2]) +
                 a.c[3] * splat(b.c[j][3]);
    return r;
}

constexpr Lanes kX{1, 0, 0, 0}, kY{0, 1, 0, 0}, kZ{0, 0, 1, 0}, kW{0, 0, 0, 1};

}  // namespace

glm::mat4 placeInWorld(const glm::mat4* parent, const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
    // glm::translate(glm::mat4(1), p)
    const Columns translation{{kX, kY, kZ, kX * splat(p.x) + kY * splat(p.y) + kZ * splat(p.z) + kW}};
    // glm::mat4_cast(q): the 3x3 rotation, then a zero row and column and a one.
    const glm::mat3 r = glm::mat3_cast(q);
    const Columns rotation{{Lanes{r[0][0], r[0][1], r[0][2], 0.0f}, Lanes{r[1][0], r[1][1], r[1][2], 0.0f},
                            Lanes{r[2][0], r[2][1], r[2][2], 0.0f}, kW}};
    // glm::scale(glm::mat4(1), s)
    const Columns scaling{{kX * splat(s.x), kY * splat(s.y), kZ * splat(s.z), kW}};
    Columns world = multiply(multiply(translation, rotation), scaling);
    if (parent) world = multiply(load(*parent), world);
    glm::mat4 out;
    std::memcpy(&out[0][0], &world, sizeof world);
    return out;
}

}  // namespace engine
