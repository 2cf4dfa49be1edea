/*
 * Keeps the list of switched-on renderers, where registrySlot_ holds a renderer's index or a
 * negative value when it is out, so adding twice or removing twice changes nothing.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderRegistry& RenderRegistry::get() {
    static RenderRegistry registry;
    return registry;
}

void RenderRegistry::add(Renderer* r) {
    if (r->registrySlot_ >= 0) return;
    r->registrySlot_ = static_cast<std::ptrdiff_t>(renderers_.size());
    renderers_.push_back(r);
}

void RenderRegistry::remove(Renderer* r) {
    if (r->registrySlot_ < 0) return;
    renderers_[static_cast<size_t>(r->registrySlot_)] = nullptr;
    r->registrySlot_ = -1;
    ++gaps_;
    compact();
}

void RenderRegistry::prefetchObject(const Renderer* r) {
    if (!r) return;
    // The object's layer is what the walk reads first; it lies past the object's first line.
    if (const SceneObject* o = r->gameObject()) {
        __builtin_prefetch(o);
        __builtin_prefetch(reinterpret_cast<const char*>(o) + 64);
    }
}

// Closing gaps shifts slots, which would make a walk skip renderers, so it waits for the outermost
// walk to end. Of 8 slots, 1 gap stays (4 < 8) and 2 are closed.
void RenderRegistry::compact() {
    if (walking_ > 0 || gaps_ * 4 < renderers_.size()) return;
    size_t kept = 0;
    for (Renderer* r : renderers_) {
        if (!r) continue;
        r->registrySlot_ = static_cast<std::ptrdiff_t>(kept);
        renderers_[kept++] = r;
    }
    renderers_.resize(kept);
    gaps_ = 0;
}

}  // namespace engine
