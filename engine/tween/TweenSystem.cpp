/*
 * Owns the free-standing tweens and steps them in onLateUpdate. Killing only marks a tween; it
 * stays in the list until the end of that update, which is why the counting methods test isActive.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Read when a tween starts, not when it is made, so a change also reaches waiting tweens that set
// no ease.
Ease gDefaultEase = Ease::OutQuad;
}

TweenSystem& TweenSystem::get() {
    return *Engine::instance().ensureSystem<TweenSystem>();
}

Ease TweenSystem::defaultEase() {
    return gDefaultEase;
}
void TweenSystem::setDefaultEase(Ease ease) {
    gDefaultEase = ease;
}

// A tween that is not in the list, such as one a sequence already holds, is returned as a further
// shared owner.
std::shared_ptr<Tween> TweenSystem::detach(Tween& tween) {
    for (auto it = tweens_.begin(); it != tweens_.end(); ++it)
        if (it->get() == &tween) {
            auto owned = std::move(*it);
            tweens_.erase(it);
            return owned;
        }
    return tween.shared_from_this();
}

int TweenSystem::kill(const void* targetKey, bool complete) {
    if (!targetKey) return 0;
    int count = 0;
    // kill runs callbacks that may add or detach tweens, so the loop walks a copy that also keeps
    // each tween alive.
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (t->isActive() && t->targetKey() == targetKey) {
            t->kill(complete);
            ++count;
        }
    return count;
}

void TweenSystem::killAll(bool complete) {
    auto snapshot = tweens_;
    for (auto& t : snapshot) t->kill(complete);
}

int TweenSystem::countOf(const void* targetKey) const {
    int count = 0;
    for (auto& t : tweens_)
        if (t->isActive() && t->targetKey() == targetKey) ++count;
    return count;
}

size_t TweenSystem::activeCount() const {
    size_t count = 0;
    for (auto& t : tweens_)
        if (t->isActive()) ++count;
    return count;
}

void TweenSystem::onLateUpdate(float dt) {
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // The copied pointer keeps the tween alive, and valid if a callback makes new tweens and
        // the vector reallocates.
        auto t = tweens_[i];
        if (!t->isActive()) continue;
        float step = t->ignoresTimeScale() ? Time::unscaledDeltaTime() : dt;
        try {
            // An exception from a callback, getter or setter ends just this tween; the loop goes
            // on with the others.
            if (t->advance(step)) t->kill(false);
        } catch (const std::exception& e) {
            log::exception(e);
            t->kill(false);
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return !t->isActive(); });
}

}  // namespace engine
