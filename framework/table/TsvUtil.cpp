/*
 * Splits text into rows of tab-separated values, taking quotes as plain characters.
 */
#include "framework/table/TsvUtil.h"

namespace BaseFramework {

CsvUtil::Rows TsvUtil::LoadTsv(std::string_view tsvText) {
    CsvUtil::Rows rows;
    for (std::string_view line : CsvUtil::Lines(tsvText)) {
        std::vector<std::string> row;
        size_t start = 0;
        // Empty values are kept: "a", two tabs, "b" gives three values, and a tab at the end adds
        // an empty last one.
        while (true) {
            size_t tab = line.find('\t', start);
            row.emplace_back(
                line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace BaseFramework
