#pragma once
// Base classes of pooled interface elements (floating texts, collect indicators): a pooled scene
// object whose rectangle transform is looked up once and kept.

#include "engine/ui/RectTransform.h"
#include "framework/monopool/MonoRecycleItem.h"

namespace BaseFramework {

template <class T = void>
class MonoRecycleItem2D;

template <>
class MonoRecycleItem2D<void> : public MonoRecycleItem<void> {
  public:
    MonoRecycleItem2D() = default;
    // A copy looks its own rectangle up again.
    MonoRecycleItem2D(const MonoRecycleItem2D& other) : MonoRecycleItem<void>(other) {}

    // The object's rectangle transform; null when it has a plain one.
    engine::ui::RectTransform* rectTransform() {
        if (!_rectTransform) _rectTransform = engine::ui::RectTransform::of(gameObject());
        return _rectTransform.get();
    }

  private:
    engine::Ref<engine::ui::RectTransform> _rectTransform;
};

template <class T>
class MonoRecycleItem2D : public MonoRecycleItem2D<void> {
  public:
    // T is the final class: the frame passes and the trigger tracker leave out the hooks it lacks.
    MonoRecycleItem2D() { this->setHooks(engine::hooksOf<T>()); }

    void ReturnToPool() override { MonoPool<T>::instance().Push(static_cast<T*>(this)); }

    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace BaseFramework
