#pragma once
// Places a level's buildings and tutorial function points from its placement table
// ("SceneBuildData{N}Bean") and gives every building a stored record, so a level keeps its damage
// across visits and restarts. The level flag "PVID_{N}" is 1 once its records were first written.

#include <string>

#include "config/BuildBean.h"
#include "config/MineralBean.h"
#include "config/SceneBuildDataBean.h"
#include "framework/core/Singleton.h"
#include "world/BuildingSerialData.h"
#include "world/SceneData.h"

class BuildingGo;

class BuildingModule : public BaseFramework::Singleton<BuildingModule> {
  public:
    static constexpr const char* kFuncPointFolder = "FuncPoint/";
    // A building below this share of its full hit points is critical.
    static constexpr float kCriticalShare = 0.1f;

    const std::vector<BuildBean>* buildBeanList = nullptr;
    const std::vector<MineralBean>* mineralBeanList = nullptr;

    void OnInit() override;

    void LoadSceneBuildData(SceneData& sceneData, int sceneID);
    const BuildBean* GetBuildBeanByBuildingEnum(int buildingID) const;
    const MineralBean* GetMineralBeanByMineralEnum(int mineralID) const;

    // "PVID_{N}".
    static std::string LevelFlagKey(int sceneID);

  private:
    BuildingGo* GenBuildingGo(SceneData& sceneData, const SceneBuildDataBean& row, int sceneID, int index);
    BuildingGo* GenBuildingGo(SceneData& sceneData, const SceneBuildDataBean& row,
                              const BuildingSerialData& record);
    void GenFuncPointGo(SceneData& sceneData, const SceneBuildDataBean& row);
    // A standing building stored as another kind than its row now names (the table changed since)
    // takes the row's kind, keeping the share of hit points it had left; true when it changed.
    bool AdoptRowKind(BuildingSerialData& record, const SceneBuildDataBean& row) const;
    BuildingGo* Take(int modelID, int variant);
};
