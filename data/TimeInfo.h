#pragma once
// Times of the player's last login, quit and sign-in, as .NET date-times (ticks and kind); each
// starts at the minimum date-time, 0001-01-01 00:00:00. Stored and loaded; nothing in the game
// depends on them yet.

#include <string_view>

#include "data/PlayerDataInfo.h"
#include "framework/serialize/NrbfFormat.h"

class TimeInfo : public PlayerDataInfo<TimeInfo> {
  public:
    static constexpr std::string_view kNrbfClassName = "TimeInfo";

    BaseFramework::NrbfDateTime lastLoginTime;
    BaseFramework::NrbfDateTime lastQuitTime;
    BaseFramework::NrbfDateTime lastSignTime;

    template <class M>
    void Describe(M& m) {
        m("lastLoginTime", lastLoginTime)("lastQuitTime", lastQuitTime)("lastSignTime", lastSignTime);
        DescribeBase(m);
    }
};
