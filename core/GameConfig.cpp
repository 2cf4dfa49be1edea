/*
 * Supplies the configuration values that come from the settings store or the layer table. Each is
 * computed on the first call and kept, so a later change to the setting is not seen.
 */
#include "core/GameConfig.h"

#include "core/GameLayers.h"
#include "engine/settings/Settings.h"

const std::string& GameConfig::AttributionDevKey() {
    static const std::string key = engine::Settings::instance().getString("AttributionDevKey");
    return key;
}

engine::LayerMask GameConfig::Bomb_Detect_Layer() {
    // The comma operator runs Define before the mask is built.
    static const engine::LayerMask mask =
        (GameLayers::Define(), engine::LayerMask::ofLayer(GameLayers::Building));
    return mask;
}

engine::LayerMask GameConfig::Bomb_Layer() {
    static const engine::LayerMask mask =
        (GameLayers::Define(), engine::LayerMask::ofLayer(GameLayers::Bomb));
    return mask;
}
