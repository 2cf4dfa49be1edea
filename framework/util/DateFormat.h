#pragma once
// Writing and reading date texts with custom patterns of the common kind: "yyyy-MM-dd HH:mm:ss",
// "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'" and friends, plus the one-letter standard patterns
// ("r" for RFC 1123, "s", "u", "o", "d", "D", "t", "T", "g", "G", "f", "F", "M", "Y").
//
// Pattern letters: y year, M month (MMM/MMMM names), d day (ddd/dddd day names), H/h hour (24/12),
// m minute, s second, f/F fractions, t AM/PM, z/zz/zzz offset, K kind, ":" and "/" the culture's
// separators; quoted text and backslash escapes are literal, as is every other character.
//
// Reading is exact: every character of the text must match the pattern, numbers must have the
// pattern's width (one letter accepts one or two digits), the date must exist and a day name
// must match the date.

#include <optional>
#include <string>
#include <string_view>

#include "framework/util/DateCulture.h"
#include "framework/util/DateTime.h"

namespace BaseFramework {

enum class DateStyles {
    None,             // a text without offset gives an unspecified value
    AssumeUniversal,  // a text without offset is universal time; the result is made local
};

class DateFormat {
  public:
    // Nothing for a pattern that cannot be used (unknown one-letter pattern, open quote, ...).
    static std::optional<std::string> Format(const DateTime& value, std::string_view pattern,
                                             const DateCulture& culture = DateCulture::Invariant());

    // A text with an offset ("zzz", "K") gives the local time of that moment, marked local.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern,
                                              const DateCulture& culture = DateCulture::Invariant(),
                                              DateStyles styles = DateStyles::None);

    // The lenient reader: surrounding white space allowed, and the first of a list of common
    // patterns (ISO dates, slashed dates, RFC 1123) that reads the whole text wins.
    static std::optional<DateTime> Parse(std::string_view text,
                                         const DateCulture& culture = DateCulture::Invariant());
};

}  // namespace BaseFramework
