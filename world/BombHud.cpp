#include "world/BombHud.h"

#include "core/GameConfig.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "world/PlayerBombHud.h"

void BombHud::RegisterTemplateFields() {
    engine::ComponentRegistry::define<BombHud>("BombHud").field("fillImg", &BombHud::fillImg);
}


void BombHud::Release() {
    engine::ui::Image* image = fillImg.get();
    if (!image) {
        // A slot without its picture still recharges, so the indicator keeps its count.
        if (host) host->NotifyFillFull(this);
        return;
    }
    image->setFillAmount(0.0f);
    engine::Ref<BombHud> self(this);
    engine::ui::tween::fillAmount(image, 1.0f, GameConfig::BombCD).onComplete([self] {
        if (BombHud* slot = self.get(); slot && slot->host) slot->host->NotifyFillFull(slot);
    });
}
