/*
 * Keeps the process-wide layer names and tags in one registry, built with the engine's own entries
 * on first use. Lookups and definitions go through its mutex, so threads may mix them. Masks are
 * built on top by resolving names to slot indices, one bit per slot.
 */
#include "engine/core/Layers.h"

#include <array>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::array<std::string, Layers::kCount> layers;
    std::set<std::string, std::less<>> tags;

    Registry() {
        layers[0] = "Default";
        layers[1] = "TransparentFX";
        layers[2] = "Ignore Raycast";
        layers[4] = "Water";
        layers[5] = "UI";
        for (const char* t : {"Untagged", "MainCamera", "EditorOnly"}) tags.insert(t);
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

int Layers::nameToLayer(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Unnamed slots hold empty strings, so without this test an empty name would match slot 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (r.layers[i] == name) return i;
    return -1;
}

std::string Layers::layerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.layers[layer];
}

bool Layers::define(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount || name.empty()) return false;
    // Must run before the lock below: nameToLayer takes the same non-recursive mutex. Repeating a
    // definition succeeds, so "Water" on 4 gives true, on 6 false.
    if (nameToLayer(name) >= 0) return nameToLayer(name) == layer;
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.layers[layer] = std::string(name);
    return true;
}

LayerMask LayerMask::getMask(std::initializer_list<std::string_view> names) {
    std::uint32_t bits = 0;
    for (auto n : names) {
        int layer = Layers::nameToLayer(n);
        // Skips -1, an invalid shift count; "Water" and "UI" give 16 | 32 = 48.
        if (layer >= 0) bits |= 1u << layer;
    }
    return LayerMask(bits);
}

bool Tags::isDefined(std::string_view tag) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.tags.find(tag) != r.tags.end();
}

void Tags::define(std::string_view tag) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.tags.emplace(tag);
}

}  // namespace engine
