#pragma once
// A sold mineral's icon: springs out of the character, flies to the sales center, fades, and then
// shows the gold it fetched as a floating text.

#include "engine/tween/Ease.h"
#include "framework/monopool/MonoRecycleItem2D.h"

namespace engine::ui {
class Image;
class CanvasGroup;
}  // namespace engine::ui

class CollectHUD : public BaseFramework::MonoRecycleItem2D<CollectHUD> {
  public:
    using MonoRecycleItem<>::OnRecycle;

    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::AnimationCurve moveCurve;

    void ShowHud(int mineralEnum);

    engine::AnimationCurve MoveCurve() const { return moveCurve; }
    void SetMoveCurve(engine::AnimationCurve curve) { moveCurve = std::move(curve); }

    void remapReferences(const engine::ObjectRemap& remap) override;
    static void RegisterTemplateFields();
};
