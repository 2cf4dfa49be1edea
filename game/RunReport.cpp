/*
 * Gathers the state of a run into one JSON object and saves it. Build starts from Progress, the
 * same record the progress trace writes, and adds the clock, the player's position, the levels,
 * the play counters, the open dialogs and the logged exceptions. The exceptions come from a log
 * listener that CountExceptions installs, so those logged before that call are not in the report.
 */
#include "game/RunReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "core/PlayStats.h"
#include "data/CounterInfo.h"
#include "data/PlayerData.h"
#include "data/UserInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "framework/ui/dialog/DialogManager.h"
#include "world/BuildingModule.h"
#include "world/LevelProgress.h"
#include "world/PlayerController.h"

namespace RunReport {
namespace {

constexpr size_t kKeptMessages = 5;

// The lock guards the other fields, which the log listener writes and the getters read.
struct Exceptions {
    std::mutex lock;
    int64_t count = 0;
    std::vector<std::string> messages;
    bool listening = false;
};

// Created on first use, so it is ready whatever the order in which other static objects are built.
Exceptions& exceptions() {
    static Exceptions e;
    return e;
}

// JSON keys are text, so the kind is converted: 12 pieces of kind 3 become "3": 12. Starting from
// object() makes an empty wallet give {} and not null.
nlohmann::json Minerals(UserInfo& user) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [kind, count] : user.MineralDic()) out[std::to_string(kind)] = count;
    return out;
}

nlohmann::json Counters() {
    const PlayStats& s = PlayStats::Get();
    return {{"bombsPlaced", s.bombsPlaced},
            {"explosions", s.explosions},
            {"chainReactions", s.chainReactions},
            {"fragmentsCollected", s.fragmentsCollected},
            {"gemsCollected", s.gemsCollected},
            {"sales", s.sales},
            {"upgrades", s.upgrades}};
}

nlohmann::json Levels() {
    nlohmann::json out = nlohmann::json::object();
    engine::Prefs& prefs = engine::Prefs::instance();
    const int count = LevelProgress::LevelCount();
    for (int sceneID = 1; sceneID <= count; ++sceneID) {
        // Scene ids start at 1, and a level without its stored flag is left out. With three levels
        // and flags on 1 and 3, the keys are "1" and "3".
        if (prefs.getInt(BuildingModule::LevelFlagKey(sceneID), 0) != 1) continue;
        LevelSummary s = LevelProgress::Summarize(sceneID);
        out[std::to_string(sceneID)] = {
            {"rows", s.rows}, {"standing", s.standing}, {"destroyed", s.destroyed}};
    }
    return out;
}

// Gives JSON null when there is no player, otherwise an array of x, y and z relative to the
// player's parent.
nlohmann::json PlayerPosition() {
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return nullptr;
    glm::vec3 p = player->transform()->localPosition();
    return {p.x, p.y, p.z};
}

}  // namespace

void CountExceptions() {
    Exceptions& e = exceptions();
    std::lock_guard guard(e.lock);
    // Without this check a second call would add a second listener, and each exception would count
    // twice.
    if (e.listening) return;
    e.listening = true;
    engine::log::addListener([](const engine::LogEntry& entry) {
        // The channel is tested before locking, so ordinary log entries never wait here. The mutex
        // is not recursive: code that holds it must not log an exception itself.
        if (entry.channel != engine::LogChannel::Exception) return;
        Exceptions& e = exceptions();
        std::lock_guard guard(e.lock);
        ++e.count;
        // The count goes on after the list is full: eight exceptions give a count of 8 and the
        // first five messages.
        if (e.messages.size() < kKeptMessages) e.messages.push_back(entry.message);
    });
}

int64_t ExceptionCount() {
    Exceptions& e = exceptions();
    std::lock_guard guard(e.lock);
    return e.count;
}

// Returns a copy made under the lock, so the caller can read it while the listener adds more.
std::vector<std::string> ExceptionMessages() {
    Exceptions& e = exceptions();
    std::lock_guard guard(e.lock);
    return e.messages;
}

nlohmann::json Progress() {
    CounterInfo& counter = PlayerData::counterInfo();
    UserInfo& user = PlayerData::userInfo();
    return {{"guideStep", counter.guideStep},
            {"gold", user.Gold.ToString()},
            {"atkLv", counter.atkLv},
            {"totalMineralNum", user.totalMineralNum},
            {"minerals", Minerals(user)}};
}

nlohmann::json Build() {
    CounterInfo& counter = PlayerData::counterInfo();
    nlohmann::json report = Progress();
    report["frames"] = engine::Time::frameCount();
    report["gameTime"] = engine::Time::time();
    report["locationSceneLv"] = counter.locationSceneLv;
    report["atk"] = counter.atk.ToString();
    report["player"] = PlayerPosition();
    report["levels"] = Levels();
    report["counters"] = Counters();
    report["openDialogs"] = BaseFramework::UI::DialogManager::ShowingDialogNames();
    report["exceptions"] = ExceptionCount();
    report["exceptionMessages"] = ExceptionMessages();
    return report;
}

bool Write(const std::string& path, std::string& error) {
    std::filesystem::path target(path);
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        // The inner block ends the stream's life, so the file is flushed and closed before it is
        // renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Build().dump(2) << '\n';
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    // The temporary file sits beside the target ("run.json" is written as "run.json.part"), so the
    // rename stays within one directory. The error_code form reports a failure without throwing.
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        error = "cannot move the report to " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace RunReport
