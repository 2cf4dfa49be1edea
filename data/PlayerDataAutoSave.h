#pragma once
// Calls PlayerData::SaveChanged at the end of every frame, after the frame's changes to gold,
// minerals and progress are made; installed by PlayerData::InstallSaveHandler().

#include "engine/core/System.h"

class PlayerDataAutoSave : public engine::System {
  public:
    void onEndOfFrame() override;
};
