/*
 * Writes one building's record as text into the preference store, under a key of its own.
 */
#include "data/BuildingSerialData.h"

#include <fmt/format.h>

#include "core/GameConfig.h"
#include "engine/prefs/Prefs.h"
#include "framework/serialize/SerializeUtil.h"

// Level 3, index 12 gives "PVID_3_12".
std::string BuildingSerialData::KeyOf(int sceneID, int index) {
    return fmt::format("{0}_{1}_{2}", GameConfig::PLAYERSTR, sceneID, index);
}

void BuildingSerialData::Save() const {
    engine::Prefs::instance().setString(Key(), BaseFramework::SerializeUtil::SerializeToString(*this));
}
