#include "screens/StartUp.h"

#include "core/GameManager.h"
#include "data/PlayerDataNotice.h"
#include "engine/template/Preloader.h"
#include "framework/sound/MusicPlayer.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/DeveloperKey.h"
#include "screens/LoadingDialog.h"
#include "screens/MessageBoxDialog.h"
#include "screens/SettingDialog.h"
#include "screens/WorldLink.h"

void StartUp::Install(bool openDeveloperPanel) {
    WorldLink::InstallScreens();
    GameManager::startupHandler() = [openDeveloperPanel] {
        BaseFramework::UI::DialogManager::Open<LoadingDialog>(0);
        engine::Preloader::start(kPreloadList);
        SettingDialog::ApplySettings();
        // One calm loop under the hall and the levels; the settings' switch mutes it.
        BaseFramework::MusicPlayer::instance()->Play("Music");
        DeveloperKey::Create(openDeveloperPanel);
        // The running game prints no log: what the player must know about the saved game is
        // shown, once, over whatever screen is up (notices raised while loading wait for this).
        PlayerDataNotices::SetHandler([](const PlayerDataNotice& notice) {
            MessageBoxDialog::ShowMessage(notice.message, MessageBoxDialog::BtnType::OK);
        });
    };
}
