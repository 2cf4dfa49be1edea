#pragma once
// Named physics layers (32 slots, as layer masks are 32-bit) and object tags.
// The engine's own layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
// its own tags: "Untagged", "MainCamera", "EditorOnly". A game names the rest at start-up, before
// it loads a template that uses them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
  public:
    static constexpr int kCount = 32;
    // -1 for an unknown name.
    static int nameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string layerToName(int layer);
    // Gives a free or unnamed slot a name; false when the index is out of range or the name is taken.
    static bool define(int layer, std::string_view name);
};

// A set of layers, one bit each.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
    static LayerMask all() { return LayerMask(0xFFFFFFFFu); }
    // Unknown names are skipped.
    static LayerMask getMask(std::initializer_list<std::string_view> names);
    static LayerMask ofLayer(int layer) { return LayerMask(layer >= 0 && layer < 32 ? (1u << layer) : 0u); }

    bool contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
    bool operator==(const LayerMask&) const = default;
};

class Tags {
  public:
    static bool isDefined(std::string_view tag);
    static void define(std::string_view tag);
};

}  // namespace engine
