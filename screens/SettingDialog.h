#pragma once
// The settings behind the main screen's settings button: music, sound and vibration switches,
// kept in SettingInfo. Turning sound off mutes the sound players at once; the stored switch mutes
// them again after a restart.

#include "engine/template/TemplateComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/dialog/BaseDialog.h"

class SettingDialog : public engine::TemplateComponent<SettingDialog, BaseFramework::UI::BaseDialog> {
  public:
    // template
    engine::Ref<engine::ui::Button> btnClose;
    engine::Ref<engine::ui::Button> btnMusic;
    engine::Ref<engine::ui::Button> btnSound;
    engine::Ref<engine::ui::Button> btnVibrate;
    engine::Ref<engine::ui::Text> txtMusic;
    engine::Ref<engine::ui::Text> txtSound;
    engine::Ref<engine::ui::Text> txtVibrate;

    void ToggleMusic();
    void ToggleSound();
    void ToggleVibrate();
    // Applies the stored switches to the sound players (start-up and every change).
    static void ApplySettings();

    static void RegisterTemplateFields();

  protected:
    void Start() override;

  private:
    void Refresh();
};
