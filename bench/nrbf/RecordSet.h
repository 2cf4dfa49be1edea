#pragma once
// The records bench_nrbf codes: the seven player records with the values of a game well under
// way, and 100 building records. NrbfBench.cs builds the same objects on the .NET side.

#include <cstdint>
#include <vector>

#include "data/AccountInfo.h"
#include "data/BuildingSerialData.h"
#include "data/CounterInfo.h"
#include "data/DeviceInfo.h"
#include "data/SettingInfo.h"
#include "data/TimeInfo.h"
#include "data/UserInfo.h"
#include "data/VersionInfo.h"

struct RecordSet {
    static constexpr int kBuildings = 100;

    CounterInfo counter;
    UserInfo user;
    SettingInfo setting;
    TimeInfo time;
    DeviceInfo device;
    VersionInfo version;
    AccountInfo account;
    std::vector<BuildingSerialData> buildings;

    static RecordSet Make();
    size_t size() const { return 7 + buildings.size(); }

    // Every record once, in the order above.
    template <class F>
    void ForEach(F&& f) const {
        f(counter), f(user), f(setting), f(time), f(device), f(version), f(account);
        for (const auto& building : buildings) f(building);
    }
};
