#include "core/GameConfig.h"

#include "engine/settings/Settings.h"

const std::string& GameConfig::AttributionDevKey() {
    static const std::string key = engine::Settings::instance().getString("AttributionDevKey");
    return key;
}

engine::LayerMask GameConfig::Bomb_Detect_Layer() {
    static const engine::LayerMask mask = engine::LayerMask::getMask({"Building"});
    return mask;
}

engine::LayerMask GameConfig::Bomb_Layer() {
    static const engine::LayerMask mask = engine::LayerMask::getMask({"Bomb"});
    return mask;
}
