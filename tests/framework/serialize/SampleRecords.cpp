/*
 * Builds one fully filled record and a table of computed rows as fixed test data. Both are
 * returned by value, so a caller may change its own copy.
 */
#include "tests/framework/serialize/SampleRecords.h"

namespace nrbftest {

SampleRecord FixtureRecord() {
    SampleRecord r;
    r.count = -123456;
    r.ratio = 0.1f;
    r.flag = true;
    r.name = "Grüße \xe4\xb8\x96";
    // The result is -9223372036854775807, one step above the lowest 64-bit value.
    r.total = INT64_MIN + 1;
    r.when = {638448479981234567, BaseFramework::NrbfDateTimeKind::Utc};
    r.gold = {"98765432109876543210", true, false};
    r.pos = {false, 22.0f, -0.5f, -22.0f};
    r.hall = {true, 0, 0, 0};
    r.rot = {0.0f, 0.70710677f, 0.0f, 0.70710677f};
    r.kinds = std::vector<int32_t>{3, 0, 7, -1, 2147483647};
    r.counts = std::vector<std::pair<int32_t, int32_t>>{{3, 5}, {0, 0}, {7, -9}};
    r.note = SampleNote{"shared", 42};
    r.prefsKey = "PVID_SampleRecord";
    return r;
}

std::vector<SampleBean> FixtureTable(int rows) {
    std::vector<SampleBean> table;
    for (int i = 0; i < rows; ++i) {
        // Row 2 is 2, "30", "200" and 2.5f.
        table.push_back({i, std::to_string(10 * (i + 1)), i == 0 ? "0" : std::to_string(100 * i),
                         static_cast<float>(i) * 1.25f});
    }
    return table;
}

}  // namespace nrbftest
