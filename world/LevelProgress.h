#pragma once
// Which level the elevator takes the player to, and what the stored records say of each level.
// Levels are the placement tables "SceneBuildData{N}Bean" that ship, numbered from 1 without gaps.
// During the tutorial the elevator always goes to level 1. Afterwards it goes to the level the
// player last played (CounterInfo.unLockedSceneLv) while that level has buildings standing; once
// all of them are gone it goes on to the next level, which then becomes the level last played and
// is entered at the default level position. The last level stays the elevator's target when it is
// cleared too. A cleared level stays cleared: its records say so across restarts.

#include <string>

struct BuildingSerialData;

struct LevelSummary {
    int rows = 0;       // buildings in the placement table (tutorial points are not counted)
    int standing = 0;   // stored and not destroyed
    int destroyed = 0;  // stored and below the critical hit points
};

class LevelProgress {
  public:
    // How many levels ship.
    static int LevelCount();
    // From the stored records; all zero but `rows` for a level that was never entered.
    static LevelSummary Summarize(int sceneID);
    // Entered at least once, and every building of its table is stored as destroyed.
    static bool IsCleared(int sceneID);
    // Below a tenth of the full hit points of its building kind: how a hit decides it.
    static bool IsDestroyed(const BuildingSerialData& record);
    // The elevator's target; moves the level last played on when it was cleared.
    static int ElevatorTarget();
};
