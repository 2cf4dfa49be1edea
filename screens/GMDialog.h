#pragma once
// The developer panel (F1 in the window, or --gm): adds gold and minerals, sets the bomb level and
// the tutorial step, and resets the player. It is how we play-test and take screenshots; a
// player never sees it unless asked for.

#include "engine/template/TemplateComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/dialog/BaseDialog.h"

class GMDialog : public engine::TemplateComponent<GMDialog, BaseFramework::UI::BaseDialog> {
  public:
    static constexpr int kLayer = 9;
    static constexpr int kGoldStep = 10000;
    static constexpr int kMineralStep = 50;

    // template
    engine::Ref<engine::ui::Button> btnClose;
    engine::Ref<engine::ui::Button> btnGold;
    engine::Ref<engine::ui::Button> btnMinerals;
    engine::Ref<engine::ui::Button> btnBombDown;
    engine::Ref<engine::ui::Button> btnBombUp;
    engine::Ref<engine::ui::Button> btnStepDown;
    engine::Ref<engine::ui::Button> btnStepUp;
    engine::Ref<engine::ui::Button> btnReset;
    engine::Ref<engine::ui::Text> txtState;

    // Opens the panel, or closes it when it is showing.
    static void Toggle();

    // the panel's actions, also for tests
    static void AddGold(int amount);
    // `amount` of every mineral kind of the table that has a price.
    static void AddMinerals(int amount);
    // Sets the bomb level (limited to the table) and its attack.
    static void SetBombLevel(int level);
    // Sets the tutorial step (0 ... 6) and sets that step up again.
    static void SetGuideStep(int step);
    // Back to a new player's records: no gold, no minerals, bomb level 0, tutorial step 0.
    static void ResetPlayer();

    static void RegisterTemplateFields();

  protected:
    void Start() override;

  private:
    void RefreshState();
};
