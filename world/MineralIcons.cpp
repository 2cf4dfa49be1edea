/*
 * Looks up a mineral kind's configuration row for its icon or price, and takes sprites from the
 * atlases by name, converted for the interface.
 */
#include "world/MineralIcons.h"

#include "config/ConfigHelper.h"
#include "config/MineralBean.h"
#include "core/GameConfig.h"
#include "framework/resource/TPAtlasManager.h"
#include "framework/ui/widget/SpriteBridge.h"

engine::ui::SpriteRef MineralIcons::Icon(int mineralEnum) {
    const MineralBean* bean = ConfigHelper::GetConfig<MineralBean>(mineralEnum);
    // An unknown kind has no IconID to look up, so it ends here; Price answers 0 in the same case.
    if (!bean) return nullptr;
    return BaseFramework::UI::ToUiSprite(
        BaseFramework::TPAtlasManager::GetSprite(GameAtlas::ItemAtlas, std::to_string(bean->IconID)));
}

engine::ui::SpriteRef MineralIcons::GoldIcon() {
    return BaseFramework::UI::ToUiSprite(
        BaseFramework::TPAtlasManager::GetSprite(GameAtlas::MainAtlas, "icn08"));
}

BigInt MineralIcons::Price(int mineralEnum) {
    const MineralBean* bean = ConfigHelper::GetConfig<MineralBean>(mineralEnum);
    return bean ? BigInt(bean->Price) : BigInt(0);
}
