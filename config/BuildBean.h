#pragma once
// One building kind (row index = building id): its full hit points (a decimal big-number text),
// the mineral its fragments yield and the template family "BuildingGo{ModelID}_{1..5}".

#include <cstdint>
#include <string>
#include <string_view>

#include "config/IConfigBean.h"

struct BuildBean : IConfigBean {
    static constexpr std::string_view kNrbfClassName = "BuildBean";
    int32_t ID = 0;
    std::string HP;
    int32_t MineralID = 0;
    int32_t ModelID = 0;

    template <class M>
    void Describe(M& m) {
        m("ID", ID)("HP", HP)("MineralID", MineralID)("ModelID", ModelID);
    }
    bool operator==(const BuildBean&) const = default;
};
