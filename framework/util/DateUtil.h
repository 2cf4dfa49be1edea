#pragma once
// Conversions between date-times, texts and milliseconds. Date texts are first normalised: loose
// texts such as "2024/01/05" or "20240105" are read for their numbers and rewritten in the
// default form before the exact read, so many writings of a date are accepted while a text
// that cannot be a date gives defaultDateTime instead of an error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/DateCulture.h"
#include "framework/util/DateTime.h"

namespace BaseFramework {

class DateUtil {
  public:
    static const std::string defaultDateFormat;  // "yyyy-MM-dd HH:mm:ss"
    static const DateTime defaultDateTime;       // 1970-01-01 00:00:00, universal

    // Milliseconds from 1970-01-01 00:00:00 to `dateTime` (made universal first with `useUtc`), or
    // to the universal time now without a date-time; fractions of a millisecond are cut off.
    static std::int64_t CurrentTimeMillis(std::optional<DateTime> dateTime = std::nullopt,
                                          bool useUtc = true);

    // defaultDateTime for an empty text, a text that normalises to nothing or a failed read.
    static DateTime GetDateTime(std::string_view dateString, std::string_view format = {});
    static DateTime GetDateTime(std::string_view dateString, std::string_view format,
                                const DateCulture& provider);

    // An empty format means defaultDateFormat; an unusable one gives the empty text (logged).
    static std::string GetDateString(const DateTime& dateTime, std::string_view format = {});
    static std::string GetDateString(const DateTime& dateTime, std::string_view format,
                                     const DateCulture& provider);

    // "h:m:s" in decimal; zero for an empty text or any part that cannot be read.
    static TimeSpan GetTimeSpan(std::string_view text);
    // "HH:mm:ss" of the span's hours within the day, minutes and seconds (whole days not shown).
    static std::string GetTimeSpanString(TimeSpan span);

    // Same calendar date by the short date texts; `res` defaults to the local time now.
    static bool IsToday(const DateTime& des, std::optional<DateTime> res = std::nullopt);

    // The date text rewritten as "yyyy-MM-dd HH:mm:ss" from its numbers when it has at most five,
    // unchanged when it has more, the empty text when its numbers cannot be a date.
    static std::string FixDateString(std::string_view dateString);
    // Up to seven numbers of a date text (see the .cpp for the rules); nothing when it fails.
    static std::optional<std::vector<int>> getTimeInfoFromString(std::string_view dateString);
};

}  // namespace BaseFramework
