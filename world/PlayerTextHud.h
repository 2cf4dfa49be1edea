#pragma once
// The floating-text indicator that goes with the character: credits the minerals of pieces that
// reach the character and shows "+N" texts for them and for gold, and sends collect indicators to
// the sales center. Each shown indicator is a child while it is on screen, so the child count
// caps floods (30 mineral texts, 35 gold texts, 40 collect indicators).

#include "bignum/BigInt.h"
#include "engine/core/Component.h"

class PlayerTextHud : public engine::ComponentBase<PlayerTextHud> {
  public:
    static inline engine::Ref<PlayerTextHud> Instance;
    static constexpr size_t kTextCap = 30;
    static constexpr size_t kGoldCap = 35;
    static constexpr size_t kCollectCap = 40;

    // How far above the character's feet the indicator floats (set on the template).
    float followHeight = 1.35f;

    // Credits num minerals of the kind and shows "+num" with its icon; nothing at all in a flood.
    void ShowTextHud(int mineralEnum, int num);
    // Display only: the caller credits the gold.
    void ShowGoldHud(const BigInt& num);
    void ShowCollectHud(int mineralEnum);

    // Rides on the character where this frame leaves it, once the camera has followed too.
    int updateOrder() const override { return engine::update_order::kOnScreen; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void RegisterTemplateFields();
};
