#pragma once
// The app version the player first ran and last ran. Refresh() (run on the first use of
// PlayerData) records the running version and saves the record only when it changed.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/PlayerDataInfo.h"

class VersionInfo : public PlayerDataInfo<VersionInfo> {
  public:
    static constexpr std::string_view kNrbfClassName = "VersionInfo";

    BaseFramework::NrbfText firstVersionName;
    int32_t firstVersionCode = -1;  // -1: not recorded yet
    BaseFramework::NrbfText versionName = "0.0.0";
    int32_t versionCode = 0;

    // The engine's version name and the Android side's version code.
    void Refresh();
    void Refresh(const std::string& name, int32_t code);

    // 1, 0 or -1 as version1 is above, equal to or below version2, part by part: 1.2 equals
    // 1.2.0 and 1.10 is above 1.9. A part that is not a number counts as 0.
    static int VersionCompare(std::string_view version1, std::string_view version2);

    template <class M>
    void Describe(M& m) {
        m("firstVersionName", firstVersionName)("firstVersionCode", firstVersionCode);
        m("versionName", versionName)("versionCode", versionCode);
        DescribeBase(m);
    }
};
