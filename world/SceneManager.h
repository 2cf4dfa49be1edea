#pragma once
// The game's own scenes (not the engine's scene switching): builds the hall (ID 0) or level N from
// "SceneLv/Lv{N}" once, under GameManager.tfEnv, and keeps it. The hall sits at (-32, 0, 0) without
// rotation; a level sits at the origin turned 45 degrees, gets its buildings from BuildingModule,
// and building a second level unloads the previous one a second later ("DelayUnLoadScene").
//
// Main thread only. SceneData are owned here; the pointers stay valid until the scene is unloaded.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/SceneData.h"

class SceneManager {
  public:
    static constexpr float kHallOffsetX = -32.0f;
    static constexpr float kLevelYaw = 45.0f;
    static constexpr float kUnloadDelay = 1.0f;

    // Every scene built and not unloaded, by ID.
    static std::map<int, std::unique_ptr<SceneData>>& loadedScenes();
    // The scene the player is in; null before the first travel.
    static SceneData* locationSceneData;
    // The level built last; 0 until a level is built.
    static int loadedBattleSceneID;

    // Builds the scene if needed and returns it; null (logged) when its template is missing.
    static SceneData* LoadScene(int sceneID);
    // Destroys the scene's root with everything under it and forgets the scene.
    static void UnLoadScene(int sceneID);
    static void SetLocationScene(SceneData* sceneData) { locationSceneData = sceneData; }

    // "SceneLv/Lv{N}".
    static std::string TemplatePath(int sceneID);
    // Forgets every scene without destroying anything (tests, after the engine was reset).
    static void Reset();

  private:
    static std::vector<std::unique_ptr<SceneData>>& retired();
};
