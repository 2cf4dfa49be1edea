// [screens][settings] The settings switches are stored; sound off mutes the sound players at once,
// those handed out later, and again after a restart.

#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "engine/audio/AudioSource.h"
#include "framework/sound/AudioSourceCell.h"
#include "framework/sound/MusicPlayer.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/SettingDialog.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using BaseFramework::SoundManager;
using BaseFramework::UI::DialogManager;

// Taps the settings switches and checks both the immediate effect on the players and the stored
// records. PlayerData::Reset() plays the part of a restart: the next read has to come from the
// in-memory store, which stays installed for the whole test.
class SettingDialogTest : public bftest::ScreensTest {
  protected:
    void TearDown() override {
        // The mute flag belongs to SoundManager and the fixture does not restore it, so a test
        // that ends muted would silence the next one.
        SoundManager::SetMuted(false);
        ScreensTest::TearDown();
    }
    static bool muted(BaseFramework::AudioSourceCell* cell) {
        return cell->gameObject()->getComponent<engine::AudioSource>()->mute;
    }
};

TEST_F(SettingDialogTest, SoundOffMutesThePlayersNowLaterAndAfterARestart) {
    SoundManager::Init();
    SettingDialog::ApplySettings();
    BaseFramework::AudioSourceCell* playing = SoundManager::GetAudioCell("beat");
    ASSERT_NE(playing, nullptr);
    EXPECT_FALSE(muted(playing));

    SettingDialog* settings = DialogManager::Open<SettingDialog>(0);
    step(1);
    EXPECT_EQ(settings->txtSound->text(), "ON");
    tap(settings->btnSound.get());
    EXPECT_EQ(settings->txtSound->text(), "OFF");
    EXPECT_FALSE(PlayerData::settingInfo().isSoundOn());
    EXPECT_TRUE(muted(playing));
    // This cell is requested after the switch, unlike the one already playing, so it covers
    // players handed out later.
    EXPECT_TRUE(muted(SoundManager::GetAudioCell("blast")));
    EXPECT_TRUE(PlayerData::settingInfo().isMusicOn());

    // a restart: the records are read back from the store and applied at start-up
    SoundManager::SetMuted(false);
    PlayerData::Reset();
    SoundManager::Init();
    SettingDialog::ApplySettings();
    EXPECT_FALSE(PlayerData::settingInfo().isSoundOn());
    EXPECT_TRUE(muted(SoundManager::GetAudioCell("beat")));
}

TEST_F(SettingDialogTest, MusicAndVibrationSwitchesAreStored) {
    SettingDialog* settings = DialogManager::Open<SettingDialog>(0);
    step(1);
    tap(settings->btnMusic.get());
    seconds(0.2);
    tap(settings->btnVibrate.get());
    EXPECT_TRUE(BaseFramework::MusicPlayer::instance()->IsMuted());
    // Forces the checks below to read stored values. Sound was never tapped and must still be on,
    // which shows the switches are kept apart.
    PlayerData::Reset();
    EXPECT_FALSE(PlayerData::settingInfo().isMusicOn());
    EXPECT_FALSE(PlayerData::settingInfo().isVibratorOn());
    EXPECT_TRUE(PlayerData::settingInfo().isSoundOn());
}

}  // namespace
