#pragma once
// Short-lived pooled interface effects (an icon that pops, a sequence-frame flash). An effect goes
// back to its pool by itself:
//   - `showTime` seconds after each appearance (its first start, then each time it is enabled
//     again), when showTime > 0, through a coroutine task hosted on the effect;
//   - when it is hidden (disabled) while still handed out: at the next timer pass, if
//     isAutoRecycleOnDisable. The pending showTime task stops with the hidden object.
// ExpressionEffect<T> (T the effect's own class) returns into MonoPool<T>; ExpressionModule makes
// the pools. Placing: ShowInWorldPos / ShowInLocalPos put the effect under a parent and activate it.
//
// The lifecycle hooks here are final so the automatic return cannot be lost by a subclass.

#include <memory>

#include <glm/vec3.hpp>

#include "framework/monopool/MonoRecycleItem2D.h"

namespace BaseFramework {

class CoroutineTask;

template <class T = void>
class ExpressionEffect;

template <>
class ExpressionEffect<void> : public MonoRecycleItem2D<void> {
  public:
    using MonoRecycleItem<>::OnRecycle;

    ExpressionEffect() = default;
    // A copy has the template's showTime; it is new, so its first start is still to come.
    ExpressionEffect(const ExpressionEffect& other)
        : MonoRecycleItem2D<void>(other), showTime(other.showTime) {}

    // Seconds after which the effect returns itself; 0 or less: never by time.
    float showTime = -1;

    virtual bool isAutoRecycleOnDisable() const { return true; }

    // placing (keeps the effect's local layout under the new parent)
    void ShowInWorldPos(engine::Transform* parent, const glm::vec3& worldPos);
    void ShowInLocalPos(engine::Transform* parent, const glm::vec3& localPos);

    // True until the effect's first start.
    bool IsFirstPop() const { return _isFirstPop; }
    // The pending timed return, null when none (for tests and diagnostics).
    const CoroutineTask* ReturnTask() const { return _returnTask; }

    // hooks
    void Start() final;
    void OnEnable() final;
    void OnDisable() final;

  private:
    void ScheduleReturn();
    void DropReturnTask();

    bool _isFirstPop = true;
    CoroutineTask* _returnTask = nullptr;
};

template <class T>
class ExpressionEffect : public ExpressionEffect<void> {
  public:
    void ReturnToPool() override { MonoPool<T>::instance().Push(static_cast<T*>(this)); }

    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace BaseFramework
