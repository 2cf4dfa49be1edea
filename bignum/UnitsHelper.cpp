/*
 * Fills a map and an array with the same suffixes in the singleton's constructor, so both lookups
 * only read finished tables and return views into them.
 */
#include "bignum/UnitsHelper.h"

UnitsHelper& UnitsHelper::GetInstace() {
    static UnitsHelper instance;
    return instance;
}

void UnitsHelper::InitData() {
    static constexpr const char* kNamed[] = {"", "K", "M", "B", "T"};
    for (int k = 0; k < RowNum; ++k) {
        std::string unit;
        if (k < 5) {
            unit = kNamed[k];
        } else {
            // Counts in base 26 from "aa": k = 30 gives n = 25, "az", and k = 31 gives "ba".
            int n = k - 5;
            unit.push_back(static_cast<char>('a' + n / 26));
            unit.push_back(static_cast<char>('a' + n % 26));
        }
        // The shipped table has this one unit with a trailing blank; texts shown with it keep it.
        if (k == 14) unit.push_back(' ');
        // Copied before the next line moves the string away.
        byIndex_[static_cast<std::size_t>(k)] = unit;
        unitsDic.emplace(std::to_string(k), std::move(unit));
    }
}

std::optional<std::string_view> UnitsHelper::GetUnit(std::string_view key) const {
    // Matches the exact text, so "05" finds nothing.
    auto it = unitsDic.find(std::string(key));
    if (it == unitsDic.end()) return std::nullopt;
    return std::string_view(it->second);
}

std::optional<std::string_view> UnitsHelper::GetUnit(int key) const {
    // The formatters pass -1 for powers beyond the table and then append no suffix.
    if (key < 0 || key >= RowNum) return std::nullopt;
    return std::string_view(byIndex_[static_cast<std::size_t>(key)]);
}
