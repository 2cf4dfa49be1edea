/*
 * Forwards each request to SceneManager or the bomb indicator; the indicator and guide point calls
 * do nothing while their target does not exist.
 */
#include "world/BattleScenes.h"

#include "world/PlayerBombHud.h"
#include "world/SceneManager.h"

void BattleScenes::Enter(int sceneID) {
    SceneManager::SetLocationScene(SceneManager::LoadScene(sceneID));
}

void BattleScenes::ShowBombHud(bool shown) {
    // Hidden in the hall, it keeps its charges.
    if (PlayerBombHud::Instance) PlayerBombHud::Instance->gameObject()->setActive(shown);
}

void BattleScenes::ClearGuidePoints() {
    if (SceneManager::locationSceneData) SceneManager::locationSceneData->guidePoints.clear();
}
