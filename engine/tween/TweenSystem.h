#pragma once
// Drives every free-standing tween once per frame after LateUpdate, and stops tweens by target.

#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem : public System {
  public:
    static TweenSystem& get();

    // The easing of tweens that set none (OutQuad unless changed, e.g. from a setting).
    static Ease defaultEase();
    static void setDefaultEase(Ease ease);

    template <class T, class... Args>
    T& make(Args&&... args) {
        auto t = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *t;
        tweens_.push_back(std::move(t));
        return ref;
    }
    // Takes a tween out of the free-standing list (a sequence adopts it).
    std::shared_ptr<Tween> detach(Tween& tween);

    // Stops every free-standing tween of the target; with complete they jump to their end first.
    // Returns how many were stopped.
    int kill(const void* targetKey, bool complete = false);
    void killAll(bool complete = false);
    int countOf(const void* targetKey) const;
    size_t activeCount() const;

    void onLateUpdate(float dt) override;

  private:
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
