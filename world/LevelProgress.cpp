/*
 * Derives level progress from the placement tables and the building records in the preferences,
 * keeping no state of its own. Summarize matches each table row to its record by row index and
 * sorts it with IsDestroyed; IsCleared compares the totals, and ElevatorTarget uses that to move
 * the player's level on. Only ElevatorTarget changes anything, namely the level and map position
 * in CounterInfo.
 */
#include "world/LevelProgress.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "config/BuildBean.h"
#include "config/ConfigHelper.h"
#include "config/SceneBuildDataBean.h"
#include "data/CounterInfo.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/Log.h"
#include "framework/serialize/SerializeUtil.h"
#include "world/BuildingModule.h"
#include "world/BuildingSerialData.h"

namespace {

constexpr const char* kProgressTag = "LevelProgress";
// Far more than will ever ship; only bounds the search for the last table.
constexpr int kMaxLevels = 99;

const std::vector<SceneBuildDataBean>* Rows(int sceneID) {
    try {
        // A table that cannot be fetched throws, which becomes null here; LevelCount relies on
        // that to find the end. The rows still belong to the configuration, not to the caller.
        return &ConfigHelper::GetConfig<SceneBuildDataBean>(std::to_string(sceneID));
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

int LevelProgress::LevelCount() {
    int count = 0;
    while (count < kMaxLevels && Rows(count + 1)) ++count;
    return count;
}

bool LevelProgress::IsDestroyed(const BuildingSerialData& record) {
    const BuildBean* bean = ConfigHelper::GetConfig<BuildBean>(record.buildingEnum);
    if (!bean) return false;
    // Strictly below: at a share of a tenth and 500 full hit points, 49 counts as destroyed and 50
    // as standing.
    return record.HP < BigInt(bean->HP) * BuildingModule::kCriticalShare;
}

LevelSummary LevelProgress::Summarize(int sceneID) {
    LevelSummary summary;
    const std::vector<SceneBuildDataBean>* rows = Rows(sceneID);
    if (!rows) return summary;
    engine::Prefs& prefs = engine::Prefs::instance();
    const bool entered = prefs.getInt(BuildingModule::LevelFlagKey(sceneID), 0) != 0;
    for (size_t i = 0; i < rows->size(); ++i) {
        // Skipped rows still use up their index, because the storage key is built from the
        // position in the whole table.
        if ((*rows)[i].buildID < 0) continue;
        ++summary.rows;
        const std::string key = BuildingSerialData::KeyOf(sceneID, static_cast<int>(i));
        if (!entered || !prefs.hasKey(key)) continue;
        try {
            auto record = BaseFramework::SerializeUtil::Deserialize<BuildingSerialData>(
                std::string_view(prefs.getString(key)));
            if (!record) continue;
            ++(IsDestroyed(*record) ? summary.destroyed : summary.standing);
        } catch (const std::exception& e) {
            // Counted as neither: the level loader starts that building afresh.
            BaseFramework::Log::W(kProgressTag, "{0} cannot be read: {1}", key, e.what());
        }
    }
    return summary;
}

bool LevelProgress::IsCleared(int sceneID) {
    LevelSummary s = Summarize(sceneID);
    // A missing or empty table has 0 of 0 destroyed and must not pass as cleared. A building
    // without a readable record also keeps the level uncleared.
    return s.rows > 0 && s.destroyed == s.rows;
}

int LevelProgress::ElevatorTarget() {
    CounterInfo& counter = CounterInfo::instance();
    if (counter.guideStep < 6) return 1;
    // At least 1, since clamp needs an upper bound no lower than its lower one. With 3 levels, a
    // stored 0 becomes 1 and a stored 7 becomes 3.
    const int count = std::max(1, LevelCount());
    int level = std::clamp(counter.unLockedSceneLv, 1, count);
    if (level < count && IsCleared(level)) {
        // One level per call at most, even if the next one is cleared too.
        ++level;
        // A new level starts at its default spot, not where the player left the last one.
        counter.playerPos_map = Vector3Serializer(true);
        BaseFramework::Log::I(kProgressTag, "level {0} cleared: the elevator goes on to level {1}", level - 1,
                              level);
    }
    counter.unLockedSceneLv = level;
    return level;
}
