#pragma once
// The bomb indicator above the character (template "Character/PlayerBombHud"): a fixed number of
// slots (`bombHuds`, set in the template), each recharging for GameConfig::BombCD after a bomb;
// a bomb can be placed while one is charged. Charged slots queue oldest first. It turns to face
// the main camera after every frame's other work.

#include <deque>
#include <vector>

#include "engine/core/Component.h"

class BombHud;

class PlayerBombHud : public engine::ComponentBase<PlayerBombHud> {
  public:
    static constexpr const char* kTemplatePath = "Character/PlayerBombHud";

    // The indicator, set when it is created.
    static inline engine::Ref<PlayerBombHud> Instance;

    std::vector<engine::Ref<BombHud>> bombHuds;
    std::deque<BombHud*> bombQueue;

    static void RegisterTemplateFields();

    bool CanPutBomb() const { return !bombQueue.empty(); }
    // Uses the oldest charged slot and starts its recharge.
    void ReleaseBomb();
    // A slot that has recharged goes to the end of the queue.
    void NotifyFillFull(BombHud* bombHud);

    // Faces the camera as the camera stands after this frame's follow.
    int updateOrder() const override { return engine::update_order::kOnScreen; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
};
