#pragma once
// A floating "+N" text with an icon: rises and fades over 2 s, then returns to its pool.

#include "bignum/BigInt.h"
#include "framework/monopool/MonoRecycleItem2D.h"

namespace engine::ui {
class Text;
class Image;
class CanvasGroup;
}  // namespace engine::ui

class TextHUD : public BaseFramework::MonoRecycleItem2D<TextHUD> {
  public:
    using MonoRecycleItem<>::OnRecycle;

    engine::Ref<engine::ui::Text> txt;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void ShowTxt(int mineralEnum, int num);
    void ShowGoldTxt(const BigInt& num);

    void remapReferences(const engine::ObjectRemap& remap) override;
    static void RegisterTemplateFields();

  private:
    void Play(const std::string& text);
};
