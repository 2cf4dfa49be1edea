#pragma once
// The unit suffixes of the short number form: index k stands for 1000^k. "" for 0, then K, M, B,
// T, then the two-letter units "aa" to "tz" (indexes 5 to 524). Index 14 is "aj " with a
// trailing blank, and that blank shows in every number formatted with it. Built on first use,
// never changed afterwards; main thread only.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class UnitsHelper {
  public:
    static constexpr int RowNum = 525;

    static UnitsHelper& GetInstace();

    // The unit of a key ("0" .. "524"); a key outside the table has no unit.
    std::optional<std::string_view> GetUnit(std::string_view key) const;
    std::optional<std::string_view> GetUnit(int key) const;

    std::unordered_map<std::string, std::string> unitsDic;

  private:
    UnitsHelper() { InitData(); }
    void InitData();

    // The same units by index, for the formatting hot path.
    std::array<std::string, RowNum> byIndex_;
};
