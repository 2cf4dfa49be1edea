/*
 * Forwards each end of frame to the player data, whose time gate decides whether to save.
 */
#include "data/PlayerDataAutoSave.h"

#include "data/PlayerData.h"

void PlayerDataAutoSave::onEndOfFrame() {
    PlayerData::SaveChanged();
}
