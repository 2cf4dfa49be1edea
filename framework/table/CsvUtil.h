#pragma once
// Comma-separated tables read from text. A value is either quoted (blanks, a double quote, text in
// which double quotes come only in doubled pairs, a closing quote, blanks) or an unquoted run of
// anything but commas, and ends at a comma or at the end of the line. The quoted value's inner
// text is taken with its doubled quotes left doubled. Every line yields one more, empty value
// after its last one (the empty value that ends each line); Row2Column drops that column again.
//   auto rows = CsvUtil::LoadCsv(text);      // rows of values
//   auto columns = CsvUtil::Row2Column(rows);

#include <string>
#include <string_view>
#include <vector>

namespace BaseFramework {

class CsvUtil {
  public:
    using Rows = std::vector<std::vector<std::string>>;

    // Lines split at every line feed and carriage return; empty lines, and lines whose values
    // are all empty, are dropped.
    static Rows LoadCsv(std::string_view csvText);
    // Column i holds value i of every row, in row order. The count is the first row's length,
    // less the trailing empty column when every row ends there; a row too short for a column
    // gives it an empty value.
    static Rows Row2Column(const Rows& source);

    // The non-empty lines of a text, split at line feeds and carriage returns.
    static std::vector<std::string_view> Lines(std::string_view text);
};

}  // namespace BaseFramework
