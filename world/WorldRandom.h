#pragma once
// The random draws of the character's side of the world (text jitter, collect jumps), from one
// seeded source so that a headless run repeats exactly.

#include <glm/vec3.hpp>
#include <random>

class WorldRandom {
  public:
    WorldRandom() = delete;
    // A whole number from min to max - 1, uniformly.
    static int Range(int min, int maxExclusive);
    // A point inside the unit sphere, uniformly.
    static glm::vec3 InsideUnitSphere();
    static void Seed(unsigned seed);

  private:
    static std::mt19937& Source();
};
