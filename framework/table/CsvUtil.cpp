#include "framework/table/CsvUtil.h"

#include <algorithm>

namespace BaseFramework {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A quoted value starting at `at`: its inner text and the position of what follows it, when the
// quoted form matches there (it must be followed by a comma or the end of the line).
bool readQuoted(std::string_view line, size_t at, std::string& value, size_t& next) {
    size_t i = at;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i >= line.size() || line[i] != '"') return false;
    size_t start = ++i;
    while (i < line.size()) {
        if (line[i] != '"') {
            ++i;
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == '"') {
            i += 2;
            continue;
        }
        break;
    }
    if (i >= line.size()) return false;  // no closing quote
    size_t end = i++;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i < line.size() && line[i] != ',') return false;
    value.assign(line.substr(start, end - start));
    next = i;
    return true;
}

// The values of one line, as a regular expression matching value-then-comma-or-end repeatedly
// finds them: after a value that reaches the end of the line, an empty value matches there too.
std::vector<std::string> values(std::string_view line) {
    std::vector<std::string> out;
    size_t at = 0;
    while (true) {
        std::string value;
        size_t next = 0;
        if (!readQuoted(line, at, value, next)) {
            next = std::min(line.find(',', at), line.size());
            value.assign(line.substr(at, next - at));
        }
        out.push_back(std::move(value));
        if (next < line.size()) {
            at = next + 1;  // past the comma
            continue;
        }
        if (next > at) out.emplace_back();  // the empty match at the end of the line
        return out;
    }
}

}  // namespace

std::vector<std::string_view> CsvUtil::Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        if (i > start) lines.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return lines;
}

CsvUtil::Rows CsvUtil::LoadCsv(std::string_view csvText) {
    Rows rows;
    for (std::string_view line : Lines(csvText)) {
        std::vector<std::string> row = values(line);
        if (std::all_of(row.begin(), row.end(), [](const std::string& v) { return v.empty(); })) continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

CsvUtil::Rows CsvUtil::Row2Column(const Rows& source) {
    if (source.empty()) return {};
    size_t count = source.front().size();
    if (count > 0) {
        const size_t last = count - 1;
        bool trailingEmpty = std::all_of(
            source.begin(), source.end(),
            [&](const std::vector<std::string>& row) { return row.size() < count || row[last].empty(); });
        if (trailingEmpty) --count;
    }
    Rows columns(count);
    for (size_t i = 0; i < count; ++i) {
        columns[i].reserve(source.size());
        for (const auto& row : source) columns[i].push_back(i < row.size() ? row[i] : std::string());
    }
    return columns;
}

}  // namespace BaseFramework
