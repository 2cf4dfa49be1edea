/*
 * Reads the vibration setting at each breakdown and passes the rumble on to the engine's input.
 */
#include "world/BreakdownRumble.h"

#include "data/PlayerData.h"
#include "data/SettingInfo.h"
#include "engine/input/Input.h"

void BreakdownRumble::OnBuildingBrokeDown() {
    if (!PlayerData::settingInfo().isVibratorOn()) return;
    engine::Input::rumble(kStrength, kSeconds);
}
