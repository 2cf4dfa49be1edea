#pragma once
// The front of the player's records: one accessor per record (the same objects as
// PlayerDataInfo<T>::instance()) and SaveAll, which stores the main records and commits the
// store, at most once every 3 seconds of game time. The game manager's focus, pause and quit
// requests reach SaveAll once InstallSaveHandler() has run at start-up.
//
// The first use of the front refreshes the version record. SaveAll stores, in this order, the
// settings, times, progress (with the character's position), device and wallet records; the
// version and account records store themselves when they change or are made.
//
// While the game runs, SaveChanged also stores those records every 3 seconds of game time when
// they changed (from the engine's end of frame, see InstallSaveHandler). Saving only on focus
// loss, pause and quit would let a crash or a kill lose every coin earned since, while the
// buildings that paid them stay destroyed (their records are saved on every hit). It does not
// wait for the disk: the store's writer commits the change within a moment.
//
// Problems the player must know about (progress that cannot be saved, a damaged record kept
// aside) are raised as PlayerDataNotices, see PlayerDataNotice.h.

#include "data/AccountInfo.h"
#include "data/CounterInfo.h"
#include "data/DeviceInfo.h"
#include "data/PlayerDataNotice.h"
#include "data/SettingInfo.h"
#include "data/TimeInfo.h"
#include "data/UserInfo.h"
#include "data/VersionInfo.h"

class PlayerData {
  public:
    static constexpr double kSaveInterval = 3.0;

    // Game time of the last full save; requests in the first 3 seconds after start are ignored.
    static double lastTime;

    static SettingInfo& settingInfo();
    static TimeInfo& timeInfo();
    static CounterInfo& counterInfo();
    static UserInfo& userInfo();
    static DeviceInfo& deviceInfo();
    static VersionInfo& versionInfo();
    static AccountInfo& accountInfo();

    // True when it saved (false when inside the 3-second gate or the store failed to commit).
    static bool SaveAll();
    // Stores the main records that are loaded and changed since their last save, at most once
    // every 3 seconds of game time, without flushing; true when the gate let it run. Records not
    // loaded yet are left alone (nothing changed them).
    static bool SaveChanged();
    // Makes GameManager::saveHandler() call SaveAll and the engine call SaveChanged each frame.
    static void InstallSaveHandler();

    // Forgets every loaded record and the gate (tests and tools).
    static void Reset();

  private:
    static void FirstUse();
    static void CheckStore();
    static double lastChangeSave;
};
