/*
 * Prices the wallet's listed minerals once, when the dialog starts, and sells exactly that offer.
 * FillSlots sets up the slots and builds offered, totalPrice and totalNum, which the labels, the
 * button state and the sale all read. Sell takes the offered counts out of the wallet, adds the
 * gold, empties the offer and closes the dialog. The indicators that follow are only for show,
 * since the wallet is settled before they start.
 */
#include "screens/SalesCenterDialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/ConfigHelper.h"
#include "config/MineralBean.h"
#include "core/GameConfig.h"
#include "core/PlayStats.h"
#include "data/PlayerData.h"
#include "framework/coroutine/CoroutineTask.h"
#include "framework/task/TaskHelper.h"
#include "framework/ui/widget/ButtonExtension.h"
#include "framework/ui/widget/UtilHelper.h"
#include "screens/MainDialog.h"
#include "screens/WorldLink.h"

using BaseFramework::UI::ButtonExtension;
using BaseFramework::UI::ImageExtension;
using BaseFramework::UI::UtilHelper;

void SalesCenterDialog::Start() {
    if (txtTitle) txtTitle->setText("LV1");
    if (btnClose) ButtonExtension::AddClick(btnClose.get(), [this] { Close(); });
    if (btnOk) ButtonExtension::AddClick(btnOk.get(), [this] { Sell(1); });
    if (btnAD) ButtonExtension::AddClick(btnAD.get(), [this] { Sell(2); });
    // Has to run before the lines below, which read totalPrice and totalNum.
    FillSlots();
    if (txtGold) txtGold->setText(totalPrice.ToUnitFormat());
    if (txtMoreGold) txtMoreGold->setText((totalPrice * 2).ToUnitFormat());
    if (totalNum > 0) return;
    // Nothing to sell: both sale buttons grey and deaf.
    for (auto* button : {btnOk.get(), btnAD.get()})
        if (button)
            UtilHelper::UIGrayAndRayCast(button->gameObject(), ImageExtension::ImageState::GRAY, true);
}

// Slot i shows listed kind i, so a skipped kind hides its own slot and the later ones do not move
// up. A slot absent from the template loses only its display; its kind is still priced and sold.
// Kinds listed beyond kSlotCount are not on offer.
void SalesCenterDialog::FillSlots() {
    offered.clear();
    totalPrice = BigInt(0);
    totalNum = 0;
    UserInfo& wallet = PlayerData::userInfo();
    const std::vector<int32_t> listed = wallet.LimitMineralEnums();
    for (int i = 0; i < kSlotCount; ++i) {
        engine::Transform* slot = contentRoot ? contentRoot->child(static_cast<size_t>(i)) : nullptr;
        if (static_cast<size_t>(i) >= listed.size()) {
            if (slot) slot->gameObject()->setActive(false);
            continue;
        }
        int32_t kind = listed[static_cast<size_t>(i)];
        int32_t count = wallet.MineralCount(kind);
        if (count < 1) {
            if (slot) slot->gameObject()->setActive(false);
            continue;
        }
        const MineralBean* row = ConfigHelper::GetConfig<MineralBean>(kind);
        if (!row) {
            // A kind the table does not know has no price: not on offer.
            if (slot) slot->gameObject()->setActive(false);
            continue;
        }
        if (slot) {
            slot->gameObject()->setActive(true);
            MainDialog::DetailItem item(slot);
            item.SetKind(kind, count);
        }
        // A price of 5 and a count of 3 add 15 to totalPrice and 3 to totalNum.
        totalPrice = totalPrice + BigInt(row->Price) * count;
        totalNum += count;
        offered.emplace_back(kind, count);
    }
}

// Shares the indicators out in proportion to the counts. With 399 of one kind and 1 of another, f
// is 100 / 400 = 0.25: the first gets floor(99.75) = 99, the second floor(0.25) = 0, raised to 1.
// With only 10 minerals f is 10, and the clamp holds each kind to its own count.
std::vector<SalesCenterDialog::Share> SalesCenterDialog::PlanIndicators(
    const std::vector<std::pair<int32_t, int32_t>>& offered, int32_t totalNum) {
    std::vector<Share> plan;
    if (totalNum <= 0) return plan;
    float f = GameConfig::MAX_COLLECT_NUM / static_cast<float>(totalNum);
    for (const auto& [kind, count] : offered) {
        // Also keeps the clamp below valid, which needs its upper bound, count, to be at least 1.
        if (count < 1) continue;
        auto share = static_cast<int32_t>(std::floor(f * static_cast<float>(count)));
        plan.push_back({kind, std::clamp(share, 1, count)});
    }
    return plan;
}

void SalesCenterDialog::Sell(int factor) {
    if (totalNum <= 0) return;
    ++PlayStats::Get().sales;
    // Must come before the offer is emptied: both the withdrawal and the indicator plan read
    // offered and totalNum.
    ConsumeWithIndicators();
    PlayerData::userInfo().AddGold(totalPrice * factor);
    offered.clear();
    // A further tap before the dialog is gone now returns at the first check, so the offer is paid
    // only once.
    totalNum = 0;
    Close();
}

void SalesCenterDialog::ConsumeWithIndicators() {
    // What was paid for leaves the wallet within the tap, exactly: anything collected since the
    // dialog opened stays, and a task cut short (a scene change) cannot leave sold minerals behind.
    UserInfo& wallet = PlayerData::userInfo();
    for (const auto& [kind, count] : offered) wallet.ConsumeMineral(kind, count);
    auto& task = *BaseFramework::TaskHelper::Create<BaseFramework::CoroutineTask>();
    task.Delay(kFirstWait);
    int added = 0;
    for (const Share& share : PlanIndicators(offered, totalNum)) {
        int32_t kind = share.kind;
        for (int32_t n = 0; n < share.indicators; ++n) {
            // Copies kind into the step, because the loop variable no longer exists when the step
            // runs.
            task.Do([kind] { WorldLink::ShowCollectHud(kind); });
            // The count runs on across kinds: after the 20th, 40th and so on a pause is added, so
            // 100 indicators go out in five bursts from 0.4 s to 0.8 s.
            if (++added % kBurstSize == 0) task.Delay(kBurstWait);
        }
    }
    task.Execute();
}

void SalesCenterDialog::RegisterTemplateFields() {
    Dialog::DefineFields(engine::ComponentRegistry::define<SalesCenterDialog>("SalesCenterDialog"))
        .field("btnClose", &SalesCenterDialog::btnClose)
        .field("btnOk", &SalesCenterDialog::btnOk)
        .field("btnAD", &SalesCenterDialog::btnAD)
        .field("txtTitle", &SalesCenterDialog::txtTitle)
        .field("txtGold", &SalesCenterDialog::txtGold)
        .field("txtMoreGold", &SalesCenterDialog::txtMoreGold)
        .field("contentRoot", &SalesCenterDialog::contentRoot);
}
