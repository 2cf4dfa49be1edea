#pragma once
// Makes the character and what goes with it (stick, floating texts, bomb and guide indicators),
// once per run, in the order start-up calls them. Holds no state.

class PlayerManager {
  public:
    PlayerManager() = delete;

    static void LoadPlayer();
    static void LoadJoyStick();
    static void LoadPlayerTextHud();
    static void LoadPlayerBombHud();
    static void LoadPlayerGuideHud();
};
