/*
 * Keeps the layer table symmetric: each change is written to both layers' masks, so a lookup may
 * start from either layer.
 */
#include "engine/physics/LayerCollision.h"

namespace engine {

std::array<std::uint32_t, 32> LayerCollision::masks_ = [] {
    std::array<std::uint32_t, 32> all{};
    all.fill(0xFFFFFFFFu);
    return all;
}();

bool LayerCollision::setIgnored(int a, int b, bool ignore) {
    if (!inRange(a) || !inRange(b)) return false;
    auto ua = static_cast<unsigned>(a), ub = static_cast<unsigned>(b);
    // Ignoring 3 and 5 clears bit 5 of masks_[3] and bit 3 of masks_[5].
    if (ignore) {
        masks_[ua] &= ~(1u << ub);
        masks_[ub] &= ~(1u << ua);
    } else {
        masks_[ua] |= 1u << ub;
        masks_[ub] |= 1u << ua;
    }
    return true;
}

void LayerCollision::reset() {
    masks_.fill(0xFFFFFFFFu);
}

}  // namespace engine
