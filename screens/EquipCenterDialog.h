#pragma once
// The hall's equip center: offers the next bomb level (its attack and price), buys it with gold
// (OK) or for free (the second button), and then offers the level after. The last row of the bomb
// table is shown as the limit ("MAX") and never bought.

#include <optional>

#include "config/BombBean.h"
#include "engine/template/TemplateComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/dialog/BaseDialog.h"

class EquipCenterDialog : public engine::TemplateComponent<EquipCenterDialog, BaseFramework::UI::BaseDialog> {
  public:
    // template
    engine::Ref<engine::ui::Button> btnClose;
    engine::Ref<engine::ui::Button> btnOk;
    engine::Ref<engine::ui::Button> btnAD;
    engine::Ref<engine::ui::Text> txtGold;
    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtLv;
    engine::Ref<engine::ui::Text> txtAtk;

    // The row of the next level; none at the limit.
    std::optional<BombBean> bombBean;

    void ShowNextLevel();
    // OK: pays the price, then upgrades; nothing when the gold is short or at the limit.
    void Buy();
    void Upgrade();

    static void RegisterTemplateFields();

  protected:
    void Start() override;
};
