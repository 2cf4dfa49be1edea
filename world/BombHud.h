#pragma once
// One slot of the bomb indicator: its image's fill shows the charge; a used slot fills up again
// over GameConfig::BombCD and then tells its indicator.

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class PlayerBombHud;

class BombHud : public engine::ComponentBase<BombHud> {
  public:
    engine::Ref<engine::ui::Image> fillImg;
    PlayerBombHud* host = nullptr;
    // The charge, 0 to 1, which fillImg shows.
    float fill = 1.0f;

    static void RegisterTemplateFields();

    // Remembers the indicator and shows the slot full.
    void Init(PlayerBombHud* indicator);
    // Empties the slot and fills it over BombCD; when full, host->NotifyFillFull(this).
    void Release();

  private:
    void SetFill(float amount);
};
