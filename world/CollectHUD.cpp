/*
 * Plays the short animation of one sold mineral and then announces its price. ShowHud resets the
 * pooled item, builds a single tween sequence for spring, flight and fade, and returns the item to
 * its pool when the sequence completes. The spring's easing comes from the template through
 * CurveCodec.
 */
#include "world/CollectHUD.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "world/BattleModule.h"
#include "world/MineralIcons.h"
#include "world/PlayerController.h"
#include "world/PlayerTextHud.h"
#include "world/WorldRandom.h"

namespace {

constexpr float kJumpSpread = 0.6f;
constexpr float kJump = 0.2f;
// Seconds from the start of the sequence: the spring ends at 0.2, the icon rests until 0.6, flies
// until 1.0 and fades from 0.8 to 1.0, so flight and fade end together.
constexpr float kFlyAt = 0.6f;
constexpr float kFly = 0.4f;
constexpr float kFadeAt = 0.8f;
constexpr float kFade = 0.2f;
const glm::vec3 kAbove(0.0f, 1.0f, 0.0f);

// AnimationCurve has no codec of its own: a list of [time, value] keys, straight between them.
struct CurveCodec : engine::ValueCodec {
    engine::AnimationCurve read(const nlohmann::json& j, const engine::ReadContext& c) const {
        if (!j.is_array()) c.fail("expected an array of [time, value] keys");
        std::vector<engine::AnimationCurve::Key> keys;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_array() || j[i].size() != 2 || !j[i][0].is_number() || !j[i][1].is_number())
                c.at(i).fail("expected [time, value]");
            keys.push_back({j[i][0].get<float>(), j[i][1].get<float>(), 0, 0});
        }
        // Giving both ends of a segment its slope as tangent makes the segment straight. Keys [0,
        // 0], [0.5, 1], [1, 1] give slopes 2 and 0. Refusing equal times also keeps the division
        // away from zero.
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            float span = keys[i + 1].time - keys[i].time;
            if (span <= 0) c.at(i + 1).fail("keys must be in time order");
            float slope = (keys[i + 1].value - keys[i].value) / span;
            keys[i].outTangent = slope;
            keys[i + 1].inTangent = slope;
        }
        return engine::AnimationCurve(std::move(keys));
    }
    // Tangents are not written, since read works them out again from the keys.
    nlohmann::json write(const engine::AnimationCurve& curve, const engine::WriteContext&) const {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& k : curve.keys()) out.push_back({k.time, k.value});
        return out;
    }
};

}  // namespace

void CollectHUD::RegisterTemplateFields() {
    engine::ComponentRegistry::define<CollectHUD>("CollectHUD")
        .field("icon", &CollectHUD::icon)
        .field("canvasGroup", &CollectHUD::canvasGroup)
        .customProperty<engine::AnimationCurve>("moveCurve", CurveCodec{}, "curve", &CollectHUD::MoveCurve,
                                                &CollectHUD::SetMoveCurve);
}

void CollectHUD::remapReferences(const engine::ObjectRemap& remap) {
    icon = remap.remap(icon);
    canvasGroup = remap.remap(canvasGroup);
}

void CollectHUD::ShowHud(int mineralEnum) {
    engine::ui::RectTransform* rect = rectTransform();
    if (!rect) return;
    // An earlier showing ended with a fade to 0, so the item must be made opaque again.
    if (canvasGroup) canvasGroup->setAlpha(1.0f);
    glm::vec3 start =
        (PlayerController::Instance ? PlayerController::Instance->transform()->position() : glm::vec3(0.0f)) +
        kAbove;
    rect->setPosition(start);
    glm::vec3 jump = start + WorldRandom::InsideUnitSphere() * kJumpSpread;
    // A tween left on this rect would move it against the new sequence.
    engine::tween::kill(rect, false);
    if (icon) icon->setSprite(MineralIcons::Icon(mineralEnum));

    auto* battle = GameLogic::Battle::BattleModule::instance();
    // Without a target point the icon flies to one unit above its own start.
    glm::vec3 goal = (battle->targetPoint ? battle->targetPoint->position() : start) + kAbove;
    auto& sequence = engine::tween::sequence();
    auto& spring = engine::tween::move(rect, jump, kJump);
    if (!moveCurve.empty()) spring.setEase(moveCurve);
    sequence.insert(0.0f, spring);
    sequence.insert(kFlyAt, engine::tween::move(rect, goal, kFly));
    if (canvasGroup) sequence.insert(kFadeAt, engine::ui::tween::fade(canvasGroup.get(), 0.0f, kFade));
    engine::Ref<CollectHUD> self(this);
    // Looked up now and captured by value, so the gold text does not depend on the item still
    // existing.
    BigInt price = MineralIcons::Price(mineralEnum);
    sequence.setTarget(rect).onComplete([self, price] {
        if (self) self->ReturnToPool();
        if (PlayerTextHud::Instance) PlayerTextHud::Instance->ShowGoldHud(price);
    });
}
