/*
 * The developer panel: buttons that change the player's records directly, and a text that shows
 * the result. The actions are static, so the developer keys can run them while no panel is open.
 * Most only edit the wallet or the counters; SetGuideStep also clears what the old tutorial step
 * left on screen and has the guide module work from the new one. ResetPlayer is built from the
 * other actions.
 */
#include "screens/GMDialog.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/BombBean.h"
#include "config/ConfigHelper.h"
#include "config/MineralBean.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "framework/ui/dialog/DialogManager.h"
#include "framework/ui/widget/ButtonExtension.h"
#include "screens/GuideDialog.h"
#include "screens/GuideModule.h"
#include "screens/MainDialog.h"
#include "screens/PlayerGuideHud.h"

using BaseFramework::UI::ButtonExtension;
using BaseFramework::UI::DialogManager;

void GMDialog::Toggle() {
    if (DialogManager::IsDialogShowing<GMDialog>()) {
        DialogManager::Close<GMDialog>();
        return;
    }
    DialogManager::Open<GMDialog>(kLayer);
}

void GMDialog::Start() {
    // Wraps an action so that the state text is refreshed after it. The click handler keeps its
    // own copy of the action, since the parameters are gone once bind returns. A button absent
    // from the template is skipped.
    auto bind = [this](engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
        if (!button) return;
        ButtonExtension::AddClick(button.get(), [this, action] {
            action();
            RefreshState();
        });
    };
    // Bound without the wrapper, as a closing dialog has no text to refresh.
    if (btnClose) ButtonExtension::AddClick(btnClose.get(), [this] { Close(); });
    bind(btnGold, [] { AddGold(kGoldStep); });
    bind(btnMinerals, [] { AddMinerals(kMineralStep); });
    bind(btnBombDown, [] { SetBombLevel(PlayerData::counterInfo().atkLv - 1); });
    bind(btnBombUp, [] { SetBombLevel(PlayerData::counterInfo().atkLv + 1); });
    bind(btnStepDown, [] { SetGuideStep(PlayerData::counterInfo().guideStep - 1); });
    bind(btnStepUp, [] { SetGuideStep(PlayerData::counterInfo().guideStep + 1); });
    bind(btnReset, [] { ResetPlayer(); });
    RefreshState();
}

// atkLv counts from 0 and is shown from 1, so a fresh player reads Lv.1. The tutorial step is
// shown as stored.
void GMDialog::RefreshState() {
    if (!txtState) return;
    const CounterInfo& counter = PlayerData::counterInfo();
    UserInfo& wallet = PlayerData::userInfo();
    txtState->setText(
        fmt::format("Gold {0}   Minerals {1}\nBomb Lv.{2} (ATK {3})   Tutorial step {4}\n"
                    "F2 gold and minerals, F3 sales, F4 equip, F5 back-button step, F6 tutorial done",
                    wallet.Gold.ToUnitFormat(), wallet.totalMineralNum, counter.atkLv + 1,
                    counter.atk.ToUnitFormat(), counter.guideStep));
}

// actions

void GMDialog::AddGold(int amount) {
    PlayerData::userInfo().AddGold(BigInt(amount));
}

void GMDialog::AddMinerals(int amount) {
    const std::vector<MineralBean>& rows = ConfigHelper::GetConfig<MineralBean>();
    // Rows without a positive ID or without a price are passed over; each other kind gets the full
    // amount.
    for (const MineralBean& row : rows)
        if (row.ID > 0 && !row.Price.empty()) PlayerData::userInfo().AddMineral(row.ID, amount);
}

void GMDialog::SetBombLevel(int level) {
    int rows = ConfigHelper::GetConfigCount<BombBean>();
    // clamp needs its upper bound to be no lower than 0, so an empty table has to return first.
    if (rows <= 0) return;
    CounterInfo& counter = PlayerData::counterInfo();
    // With ten rows, -1 becomes 0 and 12 becomes 9. The last row can be reached here, though the
    // equip center never offers it.
    counter.atkLv = std::clamp(level, 0, rows - 1);
    if (const BombBean* row = ConfigHelper::GetConfig<BombBean>(counter.atkLv))
        counter.atk = BigInt(row->ATK);
}

void GMDialog::SetGuideStep(int step) {
    // Stored before anything else, because the arrow check below and the guide module work from
    // the new step. Stepping down from 0 stays at 0, and a step past the end becomes kLastStep.
    PlayerData::counterInfo().guideStep = std::clamp(step, 0, GuideModule::kLastStep);
    // Whatever the old step showed goes; the new step then sets up what it shows.
    if (GuideDialog* dialog = DialogManager::GetDialog<GuideDialog>()) {
        dialog->ShowWalkHint(false);
        dialog->FoucsOn(nullptr, GuideDialog::kHideType, false, 0.0f);
    }
    // The arrow may already be gone, for example after an earlier jump to the last step.
    if (PlayerGuideHud* arrow = PlayerGuideHud::Instance()) {
        arrow->SetTargetPos(glm::vec3(0.0f));
        // a finished tutorial has no arrow, as after its last step
        if (PlayerData::counterInfo().guideStep == GuideModule::kLastStep)
            engine::destroy(arrow->gameObject());
    }
    if (MainDialog* main = DialogManager::GetDialog<MainDialog>()) main->OnDeliverScene();
    GuideModule* guide = GuideModule::instance();
    // Drops the action left waiting by the old step. This comes before Analysis, so that one set
    // for the new step is not lost.
    guide->nextAct = nullptr;
    guide->Analysis();
}

void GMDialog::ResetPlayer() {
    UserInfo& wallet = PlayerData::userInfo();
    // Spends exactly what is held, which leaves no gold.
    wallet.ConsumeGold(wallet.Gold);
    // Walks a copy of the list, because ConsumeMineral changes the wallet's own one during the
    // loop. Kinds with nothing left are skipped.
    for (auto& [kind, count] : std::vector<std::pair<int32_t, int32_t>>(wallet.MineralDic()))
        if (count > 0) wallet.ConsumeMineral(kind);
    SetBombLevel(0);
    // Comes last because it sets the guide module going, which should find the wallet and the bomb
    // level already reset.
    SetGuideStep(0);
}

void GMDialog::RegisterTemplateFields() {
    // DefineFields adds the base dialog's fields and returns the definition, so the panel's own
    // fields follow in one chain.
    Dialog::DefineFields(engine::ComponentRegistry::define<GMDialog>("GMDialog"))
        .field("btnClose", &GMDialog::btnClose)
        .field("btnGold", &GMDialog::btnGold)
        .field("btnMinerals", &GMDialog::btnMinerals)
        .field("btnBombDown", &GMDialog::btnBombDown)
        .field("btnBombUp", &GMDialog::btnBombUp)
        .field("btnStepDown", &GMDialog::btnStepDown)
        .field("btnStepUp", &GMDialog::btnStepUp)
        .field("btnReset", &GMDialog::btnReset)
        .field("txtState", &GMDialog::txtState);
}
