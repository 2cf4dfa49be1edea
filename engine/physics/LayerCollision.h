#pragma once
// Which physics layers touch each other. Like the layer names, the table is process-wide: it holds
// for every physics world and outlives an engine reset, so a game sets it once at start-up. Every
// pair of layers touches until told otherwise.
//
// Bodies on ignored layers neither collide nor report trigger contacts, and a character mover
// passes through colliders its layer ignores. Scene queries select by their own layer mask and
// are not affected.

#include <array>
#include <cstdint>

namespace engine {

class LayerCollision {
  public:
    // Out-of-range layers never touch anything.
    static bool collides(int a, int b) {
        if (!inRange(a) || !inRange(b)) return false;
        return (masks_[static_cast<unsigned>(a)] >> b & 1u) != 0;
    }
    // Returns false (and changes nothing) when a layer is out of range.
    static bool setIgnored(int a, int b, bool ignore);
    // Every layer touches every other again.
    static void reset();

  private:
    static bool inRange(int layer) { return layer >= 0 && layer < 32; }
    static std::array<std::uint32_t, 32> masks_;
};

}  // namespace engine
