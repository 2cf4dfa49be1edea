#include "world/BattleScenes.h"

// Filled in once the scene builder and the bomb indicator are in.
void BattleScenes::Enter(int) {}

void BattleScenes::ShowBombHud(bool) {}

void BattleScenes::ClearGuidePoints() {}
