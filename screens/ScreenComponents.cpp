/*
 * Makes the screen classes known to the template system by calling the RegisterTemplateFields of
 * each one in turn. It has to run before a template that uses one of these classes is loaded.
 */
#include "screens/ScreenComponents.h"

#include "screens/BottomMenu.h"
#include "screens/Effect_P_MineralPop.h"
#include "screens/ElevatorDialog.h"
#include "screens/EquipCenterDialog.h"
#include "screens/GMDialog.h"
#include "screens/GuideDialog.h"
#include "screens/GuideMask.h"
#include "screens/LoadingDialog.h"
#include "screens/MainDialog.h"
#include "screens/MessageBoxDialog.h"
#include "screens/PageView.h"
#include "screens/PlayerGuideHud.h"
#include "screens/SalesCenterDialog.h"
#include "screens/SettingDialog.h"
#include "screens/ToastDialog.h"
#include "screens/ToggleMenu.h"

void registerScreenComponents() {
    // Lets the function be called again without defining the classes twice. The flag is a plain
    // bool, so the calls should come from one thread. A new screen class needs its own line below,
    // as nothing here finds classes by itself.
    static bool done = false;
    if (done) return;
    done = true;
    // dialogs
    LoadingDialog::RegisterTemplateFields();
    MainDialog::RegisterTemplateFields();
    SalesCenterDialog::RegisterTemplateFields();
    EquipCenterDialog::RegisterTemplateFields();
    ElevatorDialog::RegisterTemplateFields();
    ToastDialog::RegisterTemplateFields();
    MessageBoxDialog::RegisterTemplateFields();
    GMDialog::RegisterTemplateFields();
    SettingDialog::RegisterTemplateFields();
    // widgets
    PageView::RegisterTemplateFields();
    BottomMenu::RegisterTemplateFields();
    ToggleMenu::RegisterTemplateFields();
    // the tutorial
    GuideDialog::RegisterTemplateFields();
    GuideMask::RegisterTemplateFields();
    PlayerGuideHud::RegisterTemplateFields();
    // effects
    Effect_P_MineralPop::RegisterTemplateFields();
}
