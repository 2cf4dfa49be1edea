/*
 * Serves all draws from one fixed-seed generator, so adding or reordering a draw changes the
 * results after it.
 */
#include "world/WorldRandom.h"

#include <glm/glm.hpp>

std::mt19937& WorldRandom::Source() {
    static std::mt19937 source(20261225u);
    return source;
}

void WorldRandom::Seed(unsigned seed) {
    Source().seed(seed);
}

int WorldRandom::Range(int min, int maxExclusive) {
    // An empty range returns min without using up a draw.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Source());
}

glm::vec3 WorldRandom::InsideUnitSphere() {
    std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
    // Draws from the enclosing cube until a point fits: (0.9, 0.9, 0.9) has squared length 2.43
    // and is redrawn.
    for (;;) {
        glm::vec3 p(axis(Source()), axis(Source()), axis(Source()));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
