#pragma once
// An expression effect that plays a FrameAnimation (on its own object or a child) and, unless
// isAutoRecycleOnAniFinish is off, returns to its pool when the animation finishes.
// FrameAniExpressionEffect<T> returns into MonoPool<T>.
//
// No FrameAnimation in the effect's tree: MissingComponentError ("<name>, component
// <FrameAnimation> not find") on first use of the animation, which is the effect's creation when
// it returns on finish.

#include <memory>

#include "framework/effect/ExpressionEffect.h"

namespace BaseFramework {

class FrameAnimation;

template <class T = void>
class FrameAniExpressionEffect;

template <>
class FrameAniExpressionEffect<void> : public ExpressionEffect<void> {
  public:
    FrameAniExpressionEffect() = default;
    // A copy finds its own animation.
    FrameAniExpressionEffect(const FrameAniExpressionEffect& other) : ExpressionEffect<void>(other) {}

    virtual bool isAutoRecycleOnAniFinish() const { return true; }

    // The frame animation of the effect's object or its children, looked up once.
    FrameAnimation* frameAnimation();

    void Awake() override;

  private:
    engine::Ref<FrameAnimation> _frameAnimation;
};

template <class T>
class FrameAniExpressionEffect : public FrameAniExpressionEffect<void> {
  public:
    void ReturnToPool() override { MonoPool<T>::instance().Push(static_cast<T*>(this)); }

    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace BaseFramework
