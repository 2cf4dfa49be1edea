#include "data/PlayerData.h"

#include "core/GameManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

double PlayerData::lastTime = 0.0;

namespace {
bool started = false;
}

void PlayerData::FirstUse() {
    if (started) return;
    started = true;
    PlayerDataInfo<VersionInfo>::instance().Refresh();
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
    double now = engine::Time::realtimeSinceStartup();
    if (now - lastTime < kSaveInterval) return false;
    lastTime = now;
    settingInfo().PlayerDataInfo<SettingInfo>::Save();
    timeInfo().PlayerDataInfo<TimeInfo>::Save();
    counterInfo().Save();
    deviceInfo().PlayerDataInfo<DeviceInfo>::Save();
    userInfo().PlayerDataInfo<UserInfo>::Save();
    return engine::Prefs::instance().save();
}

void PlayerData::InstallSaveHandler() {
    GameManager::saveHandler() = [] { SaveAll(); };
}

void PlayerData::Reset() {
    lastTime = 0.0;
    started = false;
    PlayerDataInfo<SettingInfo>::Unload();
    PlayerDataInfo<TimeInfo>::Unload();
    PlayerDataInfo<CounterInfo>::Unload();
    PlayerDataInfo<UserInfo>::Unload();
    PlayerDataInfo<DeviceInfo>::Unload();
    PlayerDataInfo<VersionInfo>::Unload();
    PlayerDataInfo<AccountInfo>::Unload();
}
