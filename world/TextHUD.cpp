/*
 * Shows a gain as rising, fading text. Both Show methods set the icon and hand the text to Play,
 * which resets the pooled object, starts one tween sequence and returns the object to its pool
 * when that completes.
 */
#include "world/TextHUD.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "world/MineralIcons.h"
#include "world/WorldRandom.h"

namespace {

constexpr float kRise = 100.0f;
constexpr float kLife = 2.0f;
constexpr float kFadeAt = 1.6f;
constexpr float kFade = 0.4f;

}  // namespace

void TextHUD::RegisterTemplateFields() {
    engine::ComponentRegistry::define<TextHUD>("TextHUD")
        .field("txt", &TextHUD::txt)
        .field("icon", &TextHUD::icon)
        .field("canvasGroup", &TextHUD::canvasGroup);
}

// A new reference field needs a line here as well as in the registration, or it would keep its old
// target.
void TextHUD::remapReferences(const engine::ObjectRemap& remap) {
    txt = remap.remap(txt);
    icon = remap.remap(icon);
    canvasGroup = remap.remap(canvasGroup);
}

void TextHUD::ShowTxt(int mineralEnum, int num) {
    if (icon) icon->setSprite(MineralIcons::Icon(mineralEnum));
    Play("+" + std::to_string(num));
}

void TextHUD::ShowGoldTxt(const BigInt& num) {
    if (icon) icon->setSprite(MineralIcons::GoldIcon());
    Play("+" + num.ToUnitFormat());
}

void TextHUD::Play(const std::string& text) {
    engine::ui::RectTransform* rect = rectTransform();
    if (!rect) return;
    // The previous run ended with alpha 0.
    if (canvasGroup) canvasGroup->setAlpha(1.0f);
    // A little sideways jitter keeps texts of one burst from stacking into one.
    glm::vec3 local = rect->localPosition();
    local.x += static_cast<float>(WorldRandom::Range(-20, 20));
    rect->setLocalPosition(local);
    // Stops a sequence still running from an earlier Play, whose completion would return this
    // object to the pool too early.
    engine::tween::kill(rect, false);
    if (txt) txt->setText(text);
    engine::ui::RectTransform* r = rect;
    auto& sequence = engine::tween::sequence();
    sequence.append(engine::ui::tween::anchorPosY(r, rect->anchoredPosition().y + kRise, kLife));
    // Starts at 1.6 s and lasts 0.4 s, so the fade ends together with the 2 s rise.
    if (canvasGroup) sequence.insert(kFadeAt, engine::ui::tween::fade(canvasGroup.get(), 0.0f, kFade));
    // A handle instead of a bare this, since the object may be destroyed before the sequence
    // completes.
    engine::Ref<TextHUD> self(this);
    sequence.setTarget(rect).setEase(engine::Ease::OutSine).onComplete([self] {
        if (self) self->ReturnToPool();
    });
}
