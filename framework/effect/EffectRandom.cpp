#include "framework/effect/EffectRandom.h"

#include "framework/extension/ListExtension.h"

namespace BaseFramework {

EffectRandom::EffectRandom() : engine_(ExtensionRandom()()) {}

// 53 random bits over 2^53: never 1.0, unlike uniform_real_distribution, which may round up to it.
double EffectRandom::NextDouble() {
    const std::uint32_t high = engine_() >> 5;
    const std::uint32_t low = engine_() >> 6;
    return (high * 67108864.0 + low) / 9007199254740992.0;
}

int EffectRandom::Next(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

}  // namespace BaseFramework
