/*
 * Guards access to the player's records and decides when they are saved. Every accessor passes
 * through FirstUse, which checks the store and refreshes the version record once. SaveAll and
 * SaveChanged each keep their own time gate; the first also commits the store, the second leaves
 * that to the store's writer.
 */
#include "data/PlayerData.h"

#include "core/GameManager.h"
#include "data/PlayerDataAutoSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

double PlayerData::lastTime = 0.0;
double PlayerData::lastChangeSave = 0.0;

namespace {
bool started = false;
}

void PlayerData::FirstUse() {
    if (started) return;
    // Set before the calls below, so that an accessor used from within them returns its record
    // instead of starting over.
    started = true;
    CheckStore();
    PlayerDataInfo<VersionInfo>::instance().Refresh();
}

// What the store found at open, told once to the player.
void PlayerData::CheckStore() {
    engine::Prefs& prefs = engine::Prefs::instance();
    // A path here means the store set a damaged file aside when it opened. Both this notice and
    // the next can be raised in one run.
    if (!prefs.movedAsideTo().empty())
        PlayerDataNotices::Raise(
            PlayerDataNotice::Kind::StoreDamaged, prefs.movedAsideTo(),
            "Your saved game was damaged and could not be read. A new game has begun; the "
            "old file was kept.");
    if (!prefs.canSave())
        PlayerDataNotices::Raise(PlayerDataNotice::Kind::CannotSave, prefs.path().string(),
                                 "Progress cannot be saved: " + prefs.saveProblem() + ".");
}

SettingInfo& PlayerData::settingInfo() {
    FirstUse();
    return PlayerDataInfo<SettingInfo>::instance();
}
TimeInfo& PlayerData::timeInfo() {
    FirstUse();
    return PlayerDataInfo<TimeInfo>::instance();
}
CounterInfo& PlayerData::counterInfo() {
    FirstUse();
    return PlayerDataInfo<CounterInfo>::instance();
}
UserInfo& PlayerData::userInfo() {
    FirstUse();
    return PlayerDataInfo<UserInfo>::instance();
}
DeviceInfo& PlayerData::deviceInfo() {
    FirstUse();
    return PlayerDataInfo<DeviceInfo>::instance();
}
VersionInfo& PlayerData::versionInfo() {
    FirstUse();
    return PlayerDataInfo<VersionInfo>::instance();
}
AccountInfo& PlayerData::accountInfo() {
    FirstUse();
    return PlayerDataInfo<AccountInfo>::instance();
}

bool PlayerData::SaveAll() {
    FirstUse();
    // Game time: a game held in the background (no frames) does not open the gate.
    double now = engine::Time::time();
    // With lastTime at 0, a request at 2.9 seconds is refused and one at 3.0 saves; the next can
    // then pass at 6.0.
    if (now - lastTime < kSaveInterval) return false;
    // The gate closes before the outcome is known, so a failed commit also waits out the interval
    // before another try.
    lastTime = now;
    // The qualified name picks the base class's plain Save. The progress record is called
    // unqualified because its own Save first takes in the character's position.
    settingInfo().PlayerDataInfo<SettingInfo>::Save();
    timeInfo().PlayerDataInfo<TimeInfo>::Save();
    counterInfo().Save();
    deviceInfo().PlayerDataInfo<DeviceInfo>::Save();
    userInfo().PlayerDataInfo<UserInfo>::Save();
    engine::Prefs& prefs = engine::Prefs::instance();
    // The calls above only hand text to the store; this one commits it, and its result is what the
    // caller gets.
    if (prefs.save()) return true;
    PlayerDataNotices::Raise(PlayerDataNotice::Kind::CannotSave, prefs.path().string(),
                             prefs.canSave() ? "Progress could not be saved: the disk refused the last save."
                                             : "Progress cannot be saved: " + prefs.saveProblem() + ".");
    return false;
}

bool PlayerData::SaveChanged() {
    // Without this check the end-of-frame call would itself trigger the first use.
    if (!started) return false;
    double now = engine::Time::time();
    if (now - lastChangeSave < kSaveInterval) return false;
    // Kept apart from lastTime, so a periodic save never makes SaveAll refuse a pause or quit
    // request.
    lastChangeSave = now;
    // Saving an unchanged record writes nothing: the store skips a value equal to the one it has.
    if (PlayerDataInfo<SettingInfo>::isLoaded()) settingInfo().PlayerDataInfo<SettingInfo>::Save();
    // The accessor would load or create the record, so isLoaded is asked first.
    if (PlayerDataInfo<TimeInfo>::isLoaded()) timeInfo().PlayerDataInfo<TimeInfo>::Save();
    if (PlayerDataInfo<CounterInfo>::isLoaded()) counterInfo().Save();
    if (PlayerDataInfo<DeviceInfo>::isLoaded()) deviceInfo().PlayerDataInfo<DeviceInfo>::Save();
    if (PlayerDataInfo<UserInfo>::isLoaded()) userInfo().PlayerDataInfo<UserInfo>::Save();
    return true;
}

void PlayerData::InstallSaveHandler() {
    // The lambda drops SaveAll's result, since the handler returns nothing; failures reach the
    // player as notices.
    GameManager::saveHandler() = [] { SaveAll(); };
    engine::Engine::instance().ensureSystem<PlayerDataAutoSave>();
}

void PlayerData::Reset() {
    lastTime = 0.0;
    lastChangeSave = 0.0;
    // The next accessor checks the store again and can raise its notices anew.
    started = false;
    PlayerDataNotices::Reset();
    PlayerDataInfo<SettingInfo>::Unload();
    PlayerDataInfo<TimeInfo>::Unload();
    PlayerDataInfo<CounterInfo>::Unload();
    PlayerDataInfo<UserInfo>::Unload();
    PlayerDataInfo<DeviceInfo>::Unload();
    PlayerDataInfo<VersionInfo>::Unload();
    PlayerDataInfo<AccountInfo>::Unload();
}
