/*
 * Polls the function keys each frame and turns them into calls on the developer panel's static
 * actions, the dialog manager and the tutorial. The panel need not be open, and each key is tested
 * on its own, so several pressed in one frame all act.
 */
#include "screens/DeveloperKey.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/EquipCenterDialog.h"
#include "screens/GMDialog.h"
#include "screens/GuideModule.h"
#include "screens/SalesCenterDialog.h"

using BaseFramework::UI::DialogManager;
using engine::Input;
using engine::KeyCode;

DeveloperKey* DeveloperKey::Create(bool openAtStart) {
    engine::SceneObject* holder = engine::SceneObject::create("DeveloperKey");
    engine::dontDestroyOnLoad(holder);
    auto* key = holder->addComponent<DeveloperKey>();
    // Has to be set before Start runs, which reads it once.
    key->openAtStart = openAtStart;
    return key;
}

void DeveloperKey::Start() {
    if (openAtStart) GMDialog::Toggle();
}

void DeveloperKey::Update() {
    if (Input::getKeyDown(KeyCode::F1)) GMDialog::Toggle();
    if (Input::getKeyDown(KeyCode::F2)) {
        GMDialog::AddGold(GMDialog::kGoldStep);
        GMDialog::AddMinerals(GMDialog::kMineralStep);
    }
    if (Input::getKeyDown(KeyCode::F3)) DialogManager::Open<SalesCenterDialog>(0);
    if (Input::getKeyDown(KeyCode::F4)) DialogManager::Open<EquipCenterDialog>(0);
    if (Input::getKeyDown(KeyCode::F5)) {
        // SetGuideStep clears what the guide dialog shows and drops the pending nextAct, so Guide3
        // must come after it.
        GMDialog::SetGuideStep(2);
        GuideModule::instance()->Guide3();
    }
    if (Input::getKeyDown(KeyCode::F6)) GMDialog::SetGuideStep(GuideModule::kLastStep);
}
