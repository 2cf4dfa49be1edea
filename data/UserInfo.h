#pragma once
// The wallet: gold and the collected minerals, with their change events.
//
// mineralDic holds the count of every mineral kind ever collected, in the order the kinds came;
// limitMineralEnums the kinds the main screen shows, newest first, at most ten. Both are absent in
// a new record and made on first use of MineralDic(), which starts them with kind 0 at count 0.
//
// Events: "GOLD_CHANGED" (no payload) after a change of gold; "MINERALNUM_CHANGED" (the kind)
// after every change of a count, last; "MINERAL_NEW" (the kind) for a kind collected the first
// time, preceded by "MINERAL_HIDEDISPLAY" (the oldest shown kind) when that pushes an eleventh
// kind into the list. Changes stay in memory until the next PlayerData::SaveAll.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "bignum/BigInt.h"
#include "data/BigIntSchema.h"
#include "data/PlayerDataInfo.h"

class UserInfo : public PlayerDataInfo<UserInfo> {
  public:
    static constexpr std::string_view kNrbfClassName = "UserInfo";
    static constexpr size_t kShownKinds = 10;
    using MineralCounts = std::vector<std::pair<int32_t, int32_t>>;

    BigInt Gold{0};
    std::optional<std::vector<int32_t>> limitMineralEnums;
    std::optional<MineralCounts> mineralDic;
    int32_t totalMineralNum = 0;
    bool RemovedAD = false;

    // wallet
    void AddGold(const BigInt& gold);
    // False, with nothing changed and no event, when the gold held is less than `gold`.
    bool ConsumeGold(const BigInt& gold);
    bool IsGoldEnough(const BigInt& gold) const;
    void AddMineral(int32_t mineralEnum, int32_t num);
    // The kind's count goes to 0; it stays in the map and in the list. A kind that was never
    // collected is logged and ignored.
    void ConsumeMineral(int32_t mineralEnum);
    // Takes at most `num` of the kind (a sale takes what it paid for, no more); same events.
    void ConsumeMineral(int32_t mineralEnum, int32_t num);

    // minerals
    MineralCounts& MineralDic();
    void MineralDic(MineralCounts counts);
    // The shown kinds (made with the map on first use).
    std::vector<int32_t>& LimitMineralEnums();
    // 0 for a kind never collected.
    int32_t MineralCount(int32_t mineralEnum);

    template <class M>
    void Describe(M& m) {
        m("Gold", Gold)("limitMineralEnums", limitMineralEnums)("mineralDic", mineralDic);
        m("totalMineralNum", totalMineralNum)("RemovedAD", RemovedAD);
        DescribeBase(m);
    }

  private:
    int32_t* CountOf(int32_t mineralEnum);
};
