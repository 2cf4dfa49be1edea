/*
 * Flips the music, sound and vibration switches and keeps the labels in step with them. Each
 * toggle changes the shared SettingInfo, saves it and calls Refresh; music and sound also pass
 * through ApplySettings to reach the players. The dialog keeps no copy of the switches, so the
 * stored values decide both what is heard and what is shown.
 */
#include "screens/SettingDialog.h"

#include "data/PlayerData.h"
#include "framework/sound/MusicPlayer.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/widget/ButtonExtension.h"

using BaseFramework::UI::ButtonExtension;

namespace {

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

}  // namespace

void SettingDialog::Start() {
    if (btnClose) ButtonExtension::AddClick(btnClose.get(), [this] { Close(); });
    if (btnMusic) ButtonExtension::AddClick(btnMusic.get(), [this] { ToggleMusic(); });
    if (btnSound) ButtonExtension::AddClick(btnSound.get(), [this] { ToggleSound(); });
    if (btnVibrate) ButtonExtension::AddClick(btnVibrate.get(), [this] { ToggleVibrate(); });
    Refresh();
}

// Static, so start-up can call it with no dialog open. It sets both players from the stored values
// each time, so repeating it changes nothing. The settings say "on" and the players take "muted",
// hence the negations.
void SettingDialog::ApplySettings() {
    SettingInfo& settings = PlayerData::settingInfo();
    BaseFramework::SoundManager::SetMuted(!settings.isSoundOn());
    BaseFramework::MusicPlayer::instance()->SetMuted(!settings.isMusicOn());
}

void SettingDialog::ToggleMusic() {
    SettingInfo& settings = PlayerData::settingInfo();
    // The same name reads without an argument and writes with one.
    settings.isMusicOn(!settings.isMusicOn());
    settings.Save();
    ApplySettings();
    Refresh();
}

void SettingDialog::ToggleSound() {
    SettingInfo& settings = PlayerData::settingInfo();
    settings.isSoundOn(!settings.isSoundOn());
    settings.Save();
    ApplySettings();
    Refresh();
}

void SettingDialog::ToggleVibrate() {
    SettingInfo& settings = PlayerData::settingInfo();
    settings.isVibratorOn(!settings.isVibratorOn());
    settings.Save();
    // ApplySettings is not needed here, since it passes on only sound and music.
    Refresh();
}

void SettingDialog::Refresh() {
    const SettingInfo& settings = PlayerData::settingInfo();
    if (txtMusic) txtMusic->setText(OnOff(settings.isMusicOn()));
    if (txtSound) txtSound->setText(OnOff(settings.isSoundOn()));
    if (txtVibrate) txtVibrate->setText(OnOff(settings.isVibratorOn()));
}

void SettingDialog::RegisterTemplateFields() {
    Dialog::DefineFields(engine::ComponentRegistry::define<SettingDialog>("SettingDialog"))
        .field("btnClose", &SettingDialog::btnClose)
        .field("btnMusic", &SettingDialog::btnMusic)
        .field("btnSound", &SettingDialog::btnSound)
        .field("btnVibrate", &SettingDialog::btnVibrate)
        .field("txtMusic", &SettingDialog::txtMusic)
        .field("txtSound", &SettingDialog::txtSound)
        .field("txtVibrate", &SettingDialog::txtVibrate);
}
