#pragma once
// One object placed in a level (row index = the object's index in the level): its ground position
// in the level's local coordinates, the building id (negative: the tutorial function point of
// that number) and the reward gem ("GemGo{gemType}" when 1 or more, none otherwise). There is one
// table per level, named with the level number: SceneBuildData3Bean for level 3.

#include <cstdint>
#include <string_view>

#include "config/IConfigBean.h"

struct SceneBuildDataBean : IConfigBean {
    static constexpr std::string_view kNrbfClassName = "SceneBuildDataBean";
    float x = 0;
    float z = 0;
    int32_t buildID = 0;
    int32_t gemType = 0;

    template <class M>
    void Describe(M& m) {
        m("x", x)("z", z)("buildID", buildID)("gemType", gemType);
    }
    bool operator==(const SceneBuildDataBean&) const = default;
};
