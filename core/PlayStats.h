#pragma once
// What happened in this run, counted where it happens: bombs placed, explosions, bombs set off by
// another's blast, pieces and gems that reached the character, sales and bomb upgrades. Not
// stored: the run report and the built-in player read it.

#include "framework/core/Singleton.h"

class PlayStats : public BaseFramework::Singleton<PlayStats> {
  public:
    int bombsPlaced = 0;
    int explosions = 0;
    int chainReactions = 0;
    int fragmentsCollected = 0;
    int gemsCollected = 0;
    int sales = 0;
    int upgrades = 0;

    static PlayStats& Get() { return *instance(); }

  private:
    friend class BaseFramework::Singleton<PlayStats>;
    PlayStats() = default;
};
