#pragma once
// An asynchronous load: created in one frame, it loads and completes in a later one (the engine
// ticks it after Update), so a loading screen can show progress and stay responsive. The result
// is the same cached asset a synchronous load would give; null when the load failed.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"

namespace engine {

template <class Handle>
class ResourceRequest : public AsyncOperation {
  public:
    explicit ResourceRequest(std::function<Handle()> load)
        : load_(std::move(load)), startFrame_(Time::frameCount()) {}

    // The loaded asset once isDone(); empty before and on failure.
    const Handle& asset() const { return asset_; }

    void tick() override {
        if (Time::frameCount() <= startFrame_) return;
        asset_ = load_();
        complete();
    }

  private:
    std::function<Handle()> load_;
    Handle asset_{};
    std::int64_t startFrame_;
};

}  // namespace engine
