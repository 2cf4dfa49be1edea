#include "screens/StartUp.h"

#include "core/GameManager.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/DeveloperKey.h"
#include "screens/LoadingDialog.h"
#include "screens/SettingDialog.h"
#include "screens/WorldLink.h"

void StartUp::Install(bool openDeveloperPanel) {
    WorldLink::InstallScreens();
    GameManager::startupHandler() = [openDeveloperPanel] {
        BaseFramework::UI::DialogManager::Open<LoadingDialog>(0);
        SettingDialog::ApplySettings();
        DeveloperKey::Create(openDeveloperPanel);
    };
}
