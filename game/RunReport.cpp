#include "game/RunReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "config/BuildBean.h"
#include "config/ConfigHelper.h"
#include "config/SceneBuildDataBean.h"
#include "core/PlayStats.h"
#include "data/CounterInfo.h"
#include "data/PlayerData.h"
#include "data/UserInfo.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "framework/serialize/SerializeUtil.h"
#include "framework/ui/dialog/DialogManager.h"
#include "world/BuildingModule.h"
#include "world/BuildingSerialData.h"
#include "world/PlayerController.h"

namespace RunReport {
namespace {

nlohmann::json Minerals(UserInfo& user) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [kind, count] : user.MineralDic()) out[std::to_string(kind)] = count;
    return out;
}

nlohmann::json Counters() {
    const PlayStats& s = PlayStats::Get();
    return {{"bombsPlaced", s.bombsPlaced},
            {"explosions", s.explosions},
            {"fragmentsCollected", s.fragmentsCollected},
            {"gemsCollected", s.gemsCollected},
            {"sales", s.sales},
            {"upgrades", s.upgrades}};
}

// Levels are numbered from 1; a level whose table is missing ends the search.
constexpr int kMaxLevels = 99;

// A stored building counts as destroyed once its hit points fell below a tenth of the full value,
// as a hit decides it.
bool Destroyed(const BuildingSerialData& record) {
    const BuildBean* bean = ConfigHelper::GetConfig<BuildBean>(record.buildingEnum);
    if (!bean) return false;
    return record.HP < BigInt(bean->HP) * 0.1f;
}

nlohmann::json Level(int sceneID, const std::vector<SceneBuildDataBean>& rows) {
    engine::Prefs& prefs = engine::Prefs::instance();
    int buildings = 0, standing = 0, destroyed = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].buildID < 0) continue;  // a tutorial point, not a building
        ++buildings;
        const std::string key = BuildingSerialData::KeyOf(sceneID, static_cast<int>(i));
        if (!prefs.hasKey(key)) continue;
        try {
            auto record = BaseFramework::SerializeUtil::Deserialize<BuildingSerialData>(
                std::string_view(prefs.getString(key)));
            if (!record) continue;
            ++(Destroyed(*record) ? destroyed : standing);
        } catch (const std::exception&) {
            // A damaged record is neither: the level loader starts that building afresh.
        }
    }
    return {{"rows", buildings}, {"standing", standing}, {"destroyed", destroyed}};
}

nlohmann::json Levels() {
    nlohmann::json out = nlohmann::json::object();
    engine::Prefs& prefs = engine::Prefs::instance();
    for (int sceneID = 1; sceneID <= kMaxLevels; ++sceneID) {
        const std::vector<SceneBuildDataBean>* rows = nullptr;
        try {
            rows = &ConfigHelper::GetConfig<SceneBuildDataBean>(std::to_string(sceneID));
        } catch (const std::exception&) {
            break;
        }
        if (prefs.getInt(BuildingModule::LevelFlagKey(sceneID), 0) != 1) continue;
        out[std::to_string(sceneID)] = Level(sceneID, *rows);
    }
    return out;
}

nlohmann::json PlayerPosition() {
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return nullptr;
    glm::vec3 p = player->transform()->localPosition();
    return {p.x, p.y, p.z};
}

}  // namespace

nlohmann::json Build() {
    CounterInfo& counter = PlayerData::counterInfo();
    UserInfo& user = PlayerData::userInfo();
    nlohmann::json report;
    report["frames"] = engine::Time::frameCount();
    report["gameTime"] = engine::Time::time();
    report["guideStep"] = counter.guideStep;
    report["locationSceneLv"] = counter.locationSceneLv;
    report["gold"] = user.Gold.ToString();
    report["atkLv"] = counter.atkLv;
    report["atk"] = counter.atk.ToString();
    report["totalMineralNum"] = user.totalMineralNum;
    report["minerals"] = Minerals(user);
    report["player"] = PlayerPosition();
    report["levels"] = Levels();
    report["counters"] = Counters();
    report["openDialogs"] = BaseFramework::UI::DialogManager::ShowingDialogNames();
    return report;
}

bool Write(const std::string& path, std::string& error) {
    std::filesystem::path target(path);
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Build().dump(2) << '\n';
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        error = "cannot move the report to " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace RunReport
