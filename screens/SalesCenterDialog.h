#pragma once
// The hall's sales center: shows the minerals on offer (the listed kinds with a count of at least
// 1) with their total price, and sells them for that price (OK) or twice it (the second button).
// The sale pays at once and takes the sold minerals out of the wallet in the same tap; collect
// indicators then fly, about a hundred in all, twenty every 0.1 s from 0.4 s after the tap.
//
// A sale consumes exactly what it paid for: the counts on offer when the dialog opened, of every
// kind on offer, also one whose share of indicators would be 0 (it still gets one indicator);
// kinds that are not on offer are neither paid nor consumed. With nothing on offer both sale
// buttons are grey and do nothing.

#include <cstdint>
#include <vector>

#include "bignum/BigInt.h"
#include "engine/template/TemplateComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/dialog/BaseDialog.h"

class SalesCenterDialog : public engine::TemplateComponent<SalesCenterDialog, BaseFramework::UI::BaseDialog> {
  public:
    static constexpr int kSlotCount = 10;
    static constexpr float kFirstWait = 0.4f;
    static constexpr float kBurstWait = 0.1f;
    static constexpr int kBurstSize = 20;

    // template
    engine::Ref<engine::ui::Button> btnClose;
    engine::Ref<engine::ui::Button> btnOk;
    engine::Ref<engine::ui::Button> btnAD;
    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtGold;
    engine::Ref<engine::ui::Text> txtMoreGold;
    engine::Ref<engine::Transform> contentRoot;

    BigInt totalPrice{0};
    int32_t totalNum = 0;
    // The kinds on offer with their counts when the dialog started, in list order.
    std::vector<std::pair<int32_t, int32_t>> offered;

    // One indicator plan entry: how many indicators a kind gets (each also consumes the kind).
    struct Share {
        int32_t kind;
        int32_t indicators;
    };
    // The indicators of a sale: n = min(c, floor(f * c)) per kind with f = 100 / totalNum in
    // single precision; at least one per kind on offer, so every kind sold is seen to go.
    static std::vector<Share> PlanIndicators(const std::vector<std::pair<int32_t, int32_t>>& offered,
                                             int32_t totalNum);

    // Sells for totalPrice times `factor`; nothing when nothing is on offer.
    void Sell(int factor);

    static void RegisterTemplateFields();

  protected:
    void Start() override;

  private:
    void FillSlots();
    void ConsumeWithIndicators();
};
