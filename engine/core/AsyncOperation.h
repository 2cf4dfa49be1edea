#pragma once
// An operation that completes in a later frame (scene loads, resource loads, file requests).
// The engine ticks every pending operation once per frame, after Update; step sequences can wait
// on one. Completion callbacks run once, in the frame the operation becomes done (at once if it
// is done already when the callback is added).

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
  public:
    virtual ~AsyncOperation() = default;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Scene loads stop at 0.9 until activation is allowed.
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    int priority() const { return priority_; }
    void setPriority(int p) { priority_ = p; }

    void onCompleted(std::function<void(AsyncOperation&)> callback);

    // Advances the work by one frame; called by the engine.
    virtual void tick() {}

    // Hands the operation to the engine for ticking.
    static void track(std::shared_ptr<AsyncOperation> operation);

  protected:
    void setProgress(float p) { progress_ = p; }
    void complete();

  private:
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    int priority_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

}  // namespace engine
