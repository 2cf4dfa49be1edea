#pragma once
// One mineral (row index = mineral id): the number that names its icon in "ItemAtlas" and the gold
// one unit sells for at the sales center (a decimal big-number text).

#include <cstdint>
#include <string>
#include <string_view>

#include "config/IConfigBean.h"

struct MineralBean : IConfigBean {
    static constexpr std::string_view kNrbfClassName = "MineralBean";
    int32_t ID = 0;
    int32_t IconID = 0;
    std::string Price;

    template <class M>
    void Describe(M& m) {
        m("ID", ID)("IconID", IconID)("Price", Price);
    }
    bool operator==(const MineralBean&) const = default;
};
