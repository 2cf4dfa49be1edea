#include "screens/StartUp.h"

#include "core/GameManager.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/DeveloperKey.h"
#include "screens/LoadingDialog.h"
#include "screens/SettingDialog.h"

void StartUp::Install(bool openDeveloperPanel) {
    GameManager::startupHandler() = [openDeveloperPanel] {
        BaseFramework::UI::DialogManager::Open<LoadingDialog>(0);
        SettingDialog::ApplySettings();
        DeveloperKey::Create(openDeveloperPanel);
    };
}
