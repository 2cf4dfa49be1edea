#pragma once
// Moves the player between the hall (scene 0) and the level (scene 1): builds or finds the target
// scene, puts the character at its remembered or default spot, and tells the camera, the main
// screen and the tutorial. It also resumes the game at start-up where the player was, and shows the
// portal that takes the player from a level back to the hall.
//
// Journeys run on keyed timers ("DeliverToSceneID1" places the player at the next timer pass,
// "DeliverToSceneID2" frees it 0.2 s later), so a second journey in the same frame replaces the first.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/core/Singleton.h"

namespace GameLogic::Battle {

class BattleModule : public BaseFramework::Singleton<BattleModule> {
  public:
    // The portal object, made on first use and kept.
    engine::Ref<engine::Transform> portal;
    // The sales center's trigger zone the player entered last; collect indicators fly to it.
    engine::Ref<engine::Transform> targetPoint;

    // Start-up: the stored scene, the character with its stick and indicators, then the arrival.
    void ResumeFight();
    // The journey to a scene (0 the hall, N level N).
    void DeliverToSceneID(int sceneID);
    // Arrival bookkeeping: the stored location, the bomb indicator, the camera, screen and tutorial.
    void Deliver(int targetSceneID);
    // true: shows the portal at the character and goes to the hall a second later; false: hides it.
    void ShowPortal(bool state);
};

}  // namespace GameLogic::Battle
