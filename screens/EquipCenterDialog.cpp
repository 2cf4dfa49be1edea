/*
 * Sells bomb levels one at a time. ShowNextLevel copies the offered row into bombBean, and both
 * Buy and Upgrade do nothing while that is empty. Buy takes the gold and then goes through
 * Upgrade, which the second button calls directly; Upgrade raises the level in the player's record
 * and calls ShowNextLevel for the following offer.
 */
#include "screens/EquipCenterDialog.h"

#include <fmt/format.h>

#include "bignum/BigInt.h"
#include "config/ConfigHelper.h"
#include "core/PlayStats.h"
#include "data/PlayerData.h"
#include "framework/ui/widget/ButtonExtension.h"
#include "framework/ui/widget/UtilHelper.h"

using BaseFramework::UI::ButtonExtension;
using BaseFramework::UI::ImageExtension;
using BaseFramework::UI::UtilHelper;

void EquipCenterDialog::Start() {
    if (btnClose) ButtonExtension::AddClick(btnClose.get(), [this] { Close(); });
    if (btnOk) ButtonExtension::AddClick(btnOk.get(), [this] { Buy(); });
    if (btnAD) ButtonExtension::AddClick(btnAD.get(), [this] { Upgrade(); });
    ShowNextLevel();
}

void EquipCenterDialog::ShowNextLevel() {
    int level = PlayerData::counterInfo().atkLv;
    int rows = ConfigHelper::GetConfigCount<BombBean>();
    if (txtTitle) txtTitle->setText(fmt::format("LV.{0}", level + 1));
    // atkLv counts from 0. With ten rows (0 to 9), level 7 is still offered row 8, but at level 8
    // the sum reaches 10 and the limit is shown, so row 9 is never offered. Emptying bombBean is
    // what stops a late tap.
    if (level + 2 >= rows) {
        bombBean.reset();
        for (auto* label : {txtLv.get(), txtAtk.get(), txtGold.get()})
            if (label) label->setText("MAX");
        for (auto* button : {btnOk.get(), btnAD.get()})
            if (button) button->gameObject()->setActive(false);
        return;
    }
    const BombBean* row = ConfigHelper::GetConfig<BombBean>(level + 1);
    if (!row) return;
    // Buy charges the price in this copy, the same row the labels show.
    bombBean = *row;
    if (txtLv) txtLv->setText(fmt::format("Bomb Lv.{0}", level + 1));
    if (txtAtk) txtAtk->setText(BigInt::BigInt2UnitFormat(row->ATK));
    if (txtGold) txtGold->setText(BigInt::BigInt2UnitFormat(row->Price));
    // This only changes how the button looks and reacts; whether the gold suffices is decided
    // again in Buy.
    if (btnOk && !PlayerData::userInfo().IsGoldEnough(BigInt(row->Price)))
        UtilHelper::UIGrayAndRayCast(btnOk->gameObject(), ImageExtension::ImageState::GRAY, true);
}

void EquipCenterDialog::Buy() {
    if (!bombBean) return;
    // Payment comes first because Upgrade replaces bombBean with the next offer, whose price is a
    // different one.
    if (PlayerData::userInfo().ConsumeGold(BigInt(bombBean->Price))) Upgrade();
}

void EquipCenterDialog::Upgrade() {
    // The buttons are hidden at the limit, but a tap queued before must not pass it.
    if (!bombBean) return;
    CounterInfo& counter = PlayerData::counterInfo();
    // The attack is stored beside the level, not worked out from it, so the two have to be changed
    // together.
    counter.atkLv += 1;
    ++PlayStats::Get().upgrades;
    if (const BombBean* row = ConfigHelper::GetConfig<BombBean>(counter.atkLv))
        counter.atk = BigInt(row->ATK);
    ShowNextLevel();
}

void EquipCenterDialog::RegisterTemplateFields() {
    Dialog::DefineFields(engine::ComponentRegistry::define<EquipCenterDialog>("EquipCenterDialog"))
        .field("btnClose", &EquipCenterDialog::btnClose)
        .field("btnOk", &EquipCenterDialog::btnOk)
        .field("btnAD", &EquipCenterDialog::btnAD)
        .field("txtGold", &EquipCenterDialog::txtGold)
        .field("txtTitle", &EquipCenterDialog::txtTitle)
        .field("txtLv", &EquipCenterDialog::txtLv)
        .field("txtAtk", &EquipCenterDialog::txtAtk);
}
