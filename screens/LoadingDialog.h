#pragma once
// The start-up screen. Shown on layer 0 by the game manager; before its first frame it fills its
// bar to full in one second, asks the travel module to resume play at once and types the loading
// text over and over. When the bar is full it closes, opens the main screen and resumes the
// tutorial.

#include "engine/template/TemplateComponent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/dialog/BaseDialog.h"

class LoadingDialog : public engine::TemplateComponent<LoadingDialog, BaseFramework::UI::BaseDialog> {
  public:
    static constexpr float kFillSeconds = 1.0f;
    static constexpr float kTypeSeconds = 2.0f;

    engine::Ref<engine::ui::Image> imgFill;
    engine::Ref<engine::ui::Text> txt;

    static void RegisterTemplateFields();

  protected:
    void Start() override;
    void OnDialogDestroy() override;

  private:
    void OnFillComplete();

    engine::TweenHandle fillTween_;
    engine::TweenHandle textTween_;
};
