/*
 * Takes floating texts and collect indicators from pools and parents them to this object, which
 * follows the character. The shared child count limits all three kinds, so each kind's cap also
 * counts the others.
 */
#include "world/PlayerTextHud.h"

#include "core/PlayStats.h"
#include "data/UserInfo.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "world/CollectHUD.h"
#include "world/PlayerController.h"
#include "world/TextHUD.h"

namespace PoolHelper = BaseFramework::PoolHelper;

namespace {

constexpr const char* kFolder = "PoolPrototype/HUD";

}  // namespace

void PlayerTextHud::RegisterTemplateFields() {
    engine::ComponentRegistry::define<PlayerTextHud>("PlayerTextHud")
        .field("followHeight", &PlayerTextHud::followHeight);
}

void PlayerTextHud::Start() {
    Instance = this;
    // The pools are set up before any Show call can reach them through Instance in a later step.
    PoolHelper::InitPool<TextHUD>("TextHUD", kFolder);
    PoolHelper::InitPool<CollectHUD>("CollectHUD", kFolder);
}

void PlayerTextHud::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void PlayerTextHud::LateUpdate() {
    // The indicator rides above the character; its texts rise from there in its own units.
    if (PlayerController::Instance)
        transform()->setPosition(PlayerController::Instance->transform()->position() +
                                 glm::vec3(0.0f, followHeight, 0.0f));
}

void PlayerTextHud::ShowTextHud(int mineralEnum, int num) {
    // Tested before crediting, so a piece dropped in a flood earns nothing. At 33 children
    // minerals are refused while gold, with its cap of 35, still shows.
    if (transform()->childCount() > kTextCap) return;
    // Credited before a text is fetched, so the minerals count even if the pool hands out none.
    UserInfo::instance().AddMineral(mineralEnum, num);
    PlayStats::Get().fragmentsCollected += num;
    if (TextHUD* text = PoolHelper::PopUnder<TextHUD>(transform())) text->ShowTxt(mineralEnum, num);
}

void PlayerTextHud::ShowGoldHud(const BigInt& num) {
    if (transform()->childCount() > kGoldCap) return;
    if (TextHUD* text = PoolHelper::PopUnder<TextHUD>(transform())) text->ShowGoldTxt(num);
}

void PlayerTextHud::ShowCollectHud(int mineralEnum) {
    if (transform()->childCount() > kCollectCap) return;
    if (CollectHUD* collect = PoolHelper::PopUnder<CollectHUD>(transform())) collect->ShowHud(mineralEnum);
}
