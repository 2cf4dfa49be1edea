#pragma once
// What a journey asks of the levels' side of the world: build or find the scene and make it the
// one the player is in, and show the bomb indicator only in a level.

class BattleScenes {
  public:
    BattleScenes() = delete;
    static void Enter(int sceneID);
    static void ShowBombHud(bool shown);
    // Empties the tutorial's guide points of the scene the player is in.
    static void ClearGuidePoints();
};
