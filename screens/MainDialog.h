#pragma once
// The heads-up screen over the world: gold, the total mineral count, up to ten mineral slots
// (newest kind first), the back button that takes the character from a level to the hall, the bag
// button that shows or hides the slots, the remove-ads button and the settings button. It follows
// the wallet's events for as long as it lives.

#include <cstdint>
#include <map>
#include <optional>

#include "engine/template/TemplateComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/ui/dialog/BaseDialog.h"

class MainDialog : public engine::TemplateComponent<MainDialog, BaseFramework::UI::BaseDialog> {
  public:
    // One mineral slot: its root and the children "Icon" and "txtNum".
    struct DetailItem {
        engine::Ref<engine::Transform> itemRoot;
        engine::Ref<engine::ui::Image> icon;
        engine::Ref<engine::ui::Text> txtNum;

        explicit DetailItem(engine::Transform* root);
        void SetKind(int32_t mineralEnum, int32_t count);
        void SetCount(int32_t count);
        void SetShown(bool shown);
        bool IsShown() const;
    };

    static constexpr int kSlotCount = 10;

    // template
    engine::Ref<engine::ui::Text> txtGold;
    engine::Ref<engine::ui::Button> btnSetting;
    engine::Ref<engine::ui::Button> btnRemoveAD;
    engine::Ref<engine::ui::Button> btnBack;
    engine::Ref<engine::ui::Button> btnBag;
    engine::Ref<engine::ui::Text> txtTotalNum;
    engine::Ref<engine::Transform> detailPanel;

    std::map<int32_t, DetailItem> detailItemDic;
    std::optional<DetailItem> hidedDetailItem;

    // Shows the back button only in a level and only from tutorial step 3 on.
    void OnDeliverScene();
    // The icon of a mineral kind: its row's IconID in "ItemAtlas".
    static engine::ui::SpriteRef MineralIcon(int32_t mineralEnum);

    static void RegisterTemplateFields();

  protected:
    void Start() override;
    void OnDialogDestroy() override;

  private:
    void RefreshGold();
    void RefreshTotal();
    void FillDetailPanel();
    void OnMineralNumChanged(int32_t kind);
    void OnMineralNew(int32_t kind);
    void OnMineralHide(int32_t kind);
    // The back button; the back key reaches it too when the dialog closes by back.
    void OnBackClick() override;

    void Subscribe(bool on);
};
