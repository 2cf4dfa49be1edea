/*
 * Runs completion callbacks once and hands operations to the engine for ticking.
 */
#include "engine/core/AsyncOperation.h"

#include "engine/core/Engine.h"

namespace engine {

void AsyncOperation::onCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    // done_ is set and the list moved out first, so a callback that adds another runs it at once
    // without disturbing this loop.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) cb(*this);
}

void AsyncOperation::track(std::shared_ptr<AsyncOperation> operation) {
    Engine::instance().trackOperation(std::move(operation));
}

}  // namespace engine
