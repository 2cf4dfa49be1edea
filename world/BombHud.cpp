/*
 * Empties a slot and lets a tween raise its charge from 0 to 1, then reports to the host. The
 * charge lives in fill, so recharging works without an image too.
 */
#include "world/BombHud.h"

#include "core/GameConfig.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "world/PlayerBombHud.h"

void BombHud::RegisterTemplateFields() {
    engine::ComponentRegistry::define<BombHud>("BombHud").field("fillImg", &BombHud::fillImg);
}

void BombHud::Init(PlayerBombHud* indicator) {
    host = indicator;
    SetFill(1.0f);
}

void BombHud::SetFill(float amount) {
    fill = amount;
    if (engine::ui::Image* image = fillImg.get()) image->setFillAmount(amount);
}

void BombHud::Release() {
    SetFill(0.0f);
    // A slot used again while still filling has to drop the old tween, or two tweens would write
    // fill and both report it full.
    engine::tween::kill(this);
    // The slot's own charge is what counts; its picture, when it has one, shows it.
    engine::Ref<BombHud> self(this);
    engine::tween::to<float>([self] { return self ? self->fill : 1.0f; },
                             [self](float v) {
                                 if (self) self->SetFill(v);
                             },
                             1.0f, GameConfig::BombCD)
        .setTarget(this)
        .onComplete([self] {
            if (BombHud* slot = self.get(); slot && slot->host) slot->host->NotifyFillFull(slot);
        });
}
