#pragma once
// The pseudo-random source of one effect component. Each starts from a seed drawn from the
// framework's random source (ExtensionRandom), so a run that seeds that one repeats its effects;
// tests seed a component directly.

#include <cstdint>
#include <random>

namespace BaseFramework {

class EffectRandom {
  public:
    EffectRandom();
    explicit EffectRandom(std::uint32_t seed) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // Uniform in [0, 1).
    double NextDouble();
    // Uniform in [min, max); min when the range is empty.
    int Next(int min, int max);

  private:
    std::mt19937 engine_;
};

}  // namespace BaseFramework
