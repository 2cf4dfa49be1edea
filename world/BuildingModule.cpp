/*
 * Fills a level from its table of rows. LoadSceneBuildData takes each row in turn: a negative
 * build ID becomes a guide point, another one a building, restored from its saved record or made
 * new. A flag per level in the preferences tells the first visit from later ones. Records are
 * keyed by level and row index, so the order of the table's rows is part of the saved data: moving
 * a row hands its record to another building.
 */
#include "world/BuildingModule.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "config/ConfigHelper.h"
#include "core/GameConfig.h"
#include "data/CounterInfo.h"
#include "data/PlayerDataNotice.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/Log.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/resource/ResourceManager.h"
#include "world/BuildingGo.h"
#include "world/WorldRandom.h"

namespace {
constexpr const char* kModuleTag = "BuildingModule";
constexpr int kVariants = 5;
constexpr int kLastGuideStepWithPoints = 2;

// Gives a pointer to the table held by the configuration, or null when reading throws. The lookups
// below test for null, so a bad table ends in log lines and missing buildings.
template <class T>
const std::vector<T>* ReadTable() {
    try {
        return &ConfigHelper::GetConfig<T>();
    } catch (const std::exception& e) {
        BaseFramework::Log::E(kModuleTag, "{0}", e.what());
        return nullptr;
    }
}

// The local values are written after the change of parent, so whatever a pooled object brought
// from its last use is replaced.
void Place(engine::Transform* item, engine::Transform* parent, const glm::vec3& localPos,
           const glm::quat& rot) {
    item->setParent(parent, false);
    item->setLocalPosition(localPos);
    item->setLocalRotation(rot);
    item->setLocalScale(glm::vec3(1.0f));
}

const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);
}  // namespace

void BuildingModule::OnInit() {
    buildBeanList = ReadTable<BuildBean>();
    mineralBeanList = ReadTable<MineralBean>();
}

std::string BuildingModule::LevelFlagKey(int sceneID) {
    return fmt::format("{0}_{1}", GameConfig::PLAYERSTR, sceneID);
}

// The ID is used as the position in the table, so the row for ID 3 has to be the fourth one. With
// 5 rows, IDs 0 to 4 are found and 5 gives null.
const BuildBean* BuildingModule::GetBuildBeanByBuildingEnum(int buildingID) const {
    if (!buildBeanList || buildingID < 0 || static_cast<size_t>(buildingID) >= buildBeanList->size()) {
        BaseFramework::Log::E(kModuleTag, "no building row {0}", buildingID);
        return nullptr;
    }
    return &(*buildBeanList)[static_cast<size_t>(buildingID)];
}

const MineralBean* BuildingModule::GetMineralBeanByMineralEnum(int mineralID) const {
    if (!mineralBeanList || mineralID < 0 || static_cast<size_t>(mineralID) >= mineralBeanList->size()) {
        BaseFramework::Log::E(kModuleTag, "no mineral row {0}", mineralID);
        return nullptr;
    }
    return &(*mineralBeanList)[static_cast<size_t>(mineralID)];
}

void BuildingModule::LoadSceneBuildData(SceneData& sceneData, int sceneID) {
    const std::vector<SceneBuildDataBean>* rows = nullptr;
    try {
        rows = &ConfigHelper::GetConfig<SceneBuildDataBean>(std::to_string(sceneID));
    } catch (const std::exception& e) {
        BaseFramework::Log::E(kModuleTag, "level {0}: {1}", sceneID, e.what());
    }
    engine::Prefs& prefs = engine::Prefs::instance();
    const std::string flagKey = LevelFlagKey(sceneID);
    const int flag = prefs.getInt(flagKey, 0);
    sceneData.guidePoints.clear();
    // The flag is still untouched here, so a level whose table could not be read does not count as
    // visited.
    if (!rows) return;

    const int guideStep = CounterInfo::instance().guideStep;
    for (size_t i = 0; i < rows->size(); ++i) {
        const SceneBuildDataBean& row = (*rows)[i];
        const int index = static_cast<int>(i);
        // Function points take up a row index too: after one point in row 0, the first building
        // has index 1 and is saved under it.
        if (row.buildID < 0) {
            if (guideStep <= kLastGuideStepWithPoints) GenFuncPointGo(sceneData, row);
            continue;
        }
        if (flag != 0) {
            const std::string key = BuildingSerialData::KeyOf(sceneID, index);
            std::optional<BuildingSerialData> record;
            try {
                // A missing key is no error: the record stays empty and the building is made new
                // below, without a notice.
                if (prefs.hasKey(key))
                    record = BaseFramework::SerializeUtil::Deserialize<BuildingSerialData>(
                        std::string_view(prefs.getString(key)));
            } catch (const std::exception& e) {
                BaseFramework::Log::E(kModuleTag, "{0} cannot be read ({1}); the building starts afresh", key,
                                      e.what());
                // The unreadable text is copied aside first, because saving the new building
                // overwrites this key.
                prefs.setString(key + ".broken", prefs.getString(key));
                PlayerDataNotices::Raise(
                    PlayerDataNotice::Kind::RecordDamaged, key,
                    "A damaged building was rebuilt; the rest of your progress is safe.");
            }
            if (record && (record->sceneID != sceneID || record->index != index)) {
                // Saved under the row it names, it would overwrite that row's record and never
                // update its own.
                BaseFramework::Log::W(kModuleTag,
                                      "{0} names level {1} row {2}; it is kept as the record of {0}", key,
                                      record->sceneID, record->index);
                record->sceneID = sceneID;
                record->index = index;
            }
            if (record) {
                // Done before the building is made, so that it starts with the converted hit
                // points; the record is written back only when it changed.
                if (AdoptRowKind(*record, row)) record->Save();
                // The loop moves on even when this returns null. A building whose hit points are
                // used up must stay gone, and falling through would put up a new one.
                GenBuildingGo(sceneData, row, *record);
                continue;
            }
            // The table gained this row after the first visit (or its record was lost): the
            // building starts new, so the row is not empty for the rest of the game.
        }
        // A row that could not be built saves nothing, so a later visit finds no record and tries
        // again.
        if (BuildingGo* building = GenBuildingGo(sceneData, row, sceneID, index))
            building->buildingSerialData.Save();
    }
    // Set after all rows are done, so a load that is cut short counts as a first visit again.
    if (flag == 0) prefs.setInt(flagKey, 1);
}

// Carries a saved building over to the kind its row names now, keeping its share of hit points.
// Returns true only when the record was changed and needs saving; the same kind, used-up hit
// points or a missing table row leave it as it is.
bool BuildingModule::AdoptRowKind(BuildingSerialData& record, const SceneBuildDataBean& row) const {
    if (record.buildingEnum == row.buildID || record.HP < BigInt(1)) return false;
    const BuildBean* was = GetBuildBeanByBuildingEnum(record.buildingEnum);
    const BuildBean* now = GetBuildBeanByBuildingEnum(row.buildID);
    if (!was || !now) return false;
    const BigInt wasFull(was->HP), nowFull(now->HP);
    // Broken down already: it stays so, counted by the kind it broke down as.
    if (record.HP < wasFull * BuildingModule::kCriticalShare) return false;
    const BigInt nowCritical = nowFull * BuildingModule::kCriticalShare;
    // With 400 of 1000 left and a new full value of 500, the share 0.4 gives 200. The cap at 1
    // keeps a record above its old maximum from passing the new one.
    BigInt hp = nowFull * std::min(1.0f, BigInt::DivFloat(record.HP, wasFull));
    // Rounding may land just under the new critical value, which would turn a standing building
    // into a collapsed one, so the critical value is the floor.
    record.HP = hp < nowCritical ? nowCritical : hp;
    // Must change together with HP: the full value in BuildingGo is looked up by this ID, and a
    // mismatch would give a wrong share of damage.
    record.buildingEnum = now->ID;
    record.mineralEnum = now->MineralID;
    BaseFramework::Log::I(kModuleTag, "{0}: kind {1} became {2} with the table", record.Key(), was->ID,
                          now->ID);
    return true;
}

// Each pair of model and variant has a pool of its own, so model 2 in variant 4 comes from
// BuildingGo2_4. An exception from the pool is logged and becomes null, which both callers treat
// as no building.
BuildingGo* BuildingModule::Take(int modelID, int variant) {
    std::string name = fmt::format("BuildingGo{0}_{1}", modelID, variant);
    try {
        BaseFramework::PoolHelper::InitPool<BuildingGo>(name, BuildingGo::kPoolFolder);
        return BaseFramework::PoolHelper::Pop<BuildingGo>(name);
    } catch (const std::exception& e) {
        BaseFramework::Log::E(kModuleTag, "{0}: {1}", name, e.what());
        return nullptr;
    }
}

BuildingGo* BuildingModule::GenBuildingGo(SceneData& sceneData, const SceneBuildDataBean& row, int sceneID,
                                          int index) {
    const BuildBean* bean = GetBuildBeanByBuildingEnum(row.buildID);
    if (!bean) return nullptr;
    // The remainder keeps the variant within 1 to 5: a draw of 4 gives 5, and a draw of 5 gives 1.
    const int variant = WorldRandom::Range(1, kVariants + 1) % kVariants + 1;
    BuildingGo* building = Take(bean->ModelID, variant);
    if (!building) return nullptr;
    Place(building->transform(), sceneData.buildRoot.get(), glm::vec3(row.x, 0.0f, row.z), kNoRotation);
    building->InitData(bean);
    // InitData leaves these four alone. The index and level have to be set before the caller
    // saves, as they identify the record.
    building->buildingSerialData.gemType = row.gemType;
    building->buildingSerialData.prefabIdx = static_cast<float>(variant);
    building->buildingSerialData.index = index;
    building->buildingSerialData.sceneID = sceneID;
    building->gameObject()->setActive(true);
    return building;
}

BuildingGo* BuildingModule::GenBuildingGo(SceneData& sceneData, const SceneBuildDataBean& row,
                                          const BuildingSerialData& record) {
    // Used-up hit points mean the building is gone for good, so its row stays empty.
    if (record.HP < BigInt(1)) return nullptr;
    const BuildBean* bean = GetBuildBeanByBuildingEnum(row.buildID);
    if (!bean) return nullptr;
    // The variant is stored as a float and rounded back, so the building returns in the look it
    // had.
    BuildingGo* building = Take(bean->ModelID, static_cast<int>(std::lround(record.prefabIdx)));
    if (!building) return nullptr;
    // The saved position wins over the row's, so a building already recorded stays put when the
    // table moves its row.
    Place(building->transform(), sceneData.buildRoot.get(), record.pos.V3(), kNoRotation);
    building->InitData(bean, record);
    building->gameObject()->setActive(true);
    return building;
}

// Guide points have no saved record and no pool: each load makes new copies, after
// LoadSceneBuildData has emptied the old list.
void BuildingModule::GenFuncPointGo(SceneData& sceneData, const SceneBuildDataBean& row) {
    std::string path = std::string(kFuncPointFolder) + fmt::format("FuncPointGo{0}", -row.buildID);
    // The sign is dropped for the name, so build ID -3 asks for FuncPointGo3.
    engine::SceneObject* original = BaseFramework::ResourceManager::LoadAsset<engine::SceneObject>(path);
    if (!original) {
        BaseFramework::Log::E(kModuleTag, "no function point template {0}", path);
        return;
    }
    // Tenths of a degree are as uniform as a player can tell.
    const float angle = static_cast<float>(WorldRandom::Range(0, 3600)) / 10.0f;
    engine::SceneObject* point = engine::instantiate(*original, sceneData.buildRoot.get(), false);
    // Points sit at height 1, where buildings made from a row sit at 0, and turn only about the
    // vertical axis: a draw of 905 means 90.5 degrees.
    Place(point->transform(), sceneData.buildRoot.get(), glm::vec3(row.x, 1.0f, row.z),
          engine::Transform::eulerToQuat(glm::vec3(0.0f, angle, 0.0f)));
    // The list follows the order of the table's rows.
    sceneData.guidePoints.emplace_back(point->transform());
}
