#pragma once
// One bomb level (row index = level, from 0): the damage of a bomb and the gold it costs. Row 0
// is the new player's attack; buying level N sets the attack to row N's ATK. Numbers are decimal
// big-number texts.

#include <cstdint>
#include <string>
#include <string_view>

#include "config/IConfigBean.h"

struct BombBean : IConfigBean {
    static constexpr std::string_view kNrbfClassName = "BombBean";
    int32_t ID = 0;
    std::string ATK;
    std::string Price;

    template <class M>
    void Describe(M& m) {
        m("ID", ID)("ATK", ATK)("Price", Price);
    }
    bool operator==(const BombBean&) const = default;
};
