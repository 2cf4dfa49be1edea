/*
 * Reads loose date texts by pulling out their digit runs, and writes dates and spans back as text.
 * A read goes through getTimeInfoFromString for the numbers, FixDateString for a uniform text and
 * DateFormat for the exact parse, and a failure at any of these steps ends in defaultDateTime.
 * Writing goes straight to DateFormat, where an empty format selects the default pattern. Spans
 * are handled separately, with their own part reader and plain tick arithmetic.
 */
#include "framework/util/DateUtil.h"

#include <cctype>
#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "framework/util/DateFormat.h"

namespace BaseFramework {
namespace {

// Year, month, day, hour, minute, second and millisecond, in that order.
constexpr std::size_t kMaxNumbers = 7;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<int> toInt(std::string_view digits) {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A value that overflows int, or a run not used up to its end, gives nothing rather than a
    // partial number.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Runs of decimal digits. A single digit that ends the text is no run: a run is closed by the
// character after it, and stored texts such as "2024/1/5" have always been read that way.
std::vector<std::string_view> digitRuns(std::string_view text) {
    std::vector<std::string_view> runs;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        // "2024/1/5" thus yields only 2024 and 1, too few for a date, while "2024/1/05" yields all
        // three.
        bool loneLastDigit = i - start == 1 && i == text.size();
        if (!loneLastDigit) runs.push_back(text.substr(start, i - start));
    }
    return runs;
}

// A first run of 8 to 17 digits: yyyyMMdd[HH[mm[ss[fff]]]].
void splitCompact(std::string_view run, std::vector<int>& numbers) {
    // The results are dereferenced unchecked, which holds because the caller passes digits only
    // and at least 8 of them, and no slice is longer than four. Lengths between the steps drop
    // their tail: of 9 digits the last is ignored.
    numbers.push_back(*toInt(run.substr(0, 4)));
    numbers.push_back(*toInt(run.substr(4, 2)));
    numbers.push_back(*toInt(run.substr(6, 2)));
    if (run.size() >= 10) numbers.push_back(*toInt(run.substr(8, 2)));
    if (run.size() >= 12) numbers.push_back(*toInt(run.substr(10, 2)));
    if (run.size() >= 14) numbers.push_back(*toInt(run.substr(12, 2)));
    if (run.size() == 17) numbers.push_back(*toInt(run.substr(14, 3)));
}

// "a:b:c" part as int.Parse reads it: white space around it and a leading sign are allowed.
std::optional<std::int64_t> readPart(std::string_view part) {
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is removed by hand.
    bool plus = !part.empty() && part.front() == '+';
    if (plus) part.remove_prefix(1);
    // Without the second test "+-5" would be read as -5 once its plus was gone.
    if (part.empty() || (plus && part.front() == '-')) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

// The sign stands outside the padding width: -5 becomes "-05", where a plain two-wide format would
// give "-5".
std::string twoDigits(std::int64_t value) {
    return value < 0 ? fmt::format("-{:02}", -value) : fmt::format("{:02}", value);
}

}  // namespace

const std::string DateUtil::defaultDateFormat = "yyyy-MM-dd HH:mm:ss";
const DateTime DateUtil::defaultDateTime = DateTime(DateTime::kUnixEpochTicks, DateTimeKind::Utc);

std::int64_t DateUtil::CurrentTimeMillis(std::optional<DateTime> dateTime, bool useUtc) {
    // With useUtc false the wall-clock ticks are measured from 1970 as they stand, whatever the
    // kind. Without a date-time the flag has no effect.
    DateTime moment = dateTime ? (useUtc ? dateTime->ToUniversalTime() : *dateTime) : DateTime::UtcNow();
    // Integer division cuts toward zero, also before 1970, so stored millisecond values match.
    return (moment.Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond;
}

// --- reading texts ------------------------------------------------------------------------

std::optional<std::vector<int>> DateUtil::getTimeInfoFromString(std::string_view dateString) {
    std::vector<std::string_view> runs = digitRuns(dateString);
    std::vector<int> numbers;
    // Stops at seven numbers, so later runs are neither read nor checked.
    for (std::size_t i = 0; i < runs.size() && numbers.size() < kMaxNumbers; ++i) {
        std::string_view run = runs[i];
        // Only the first run can be compact. A shorter one is taken as a single number, normally
        // the year.
        if (i == 0 && run.size() >= 8 && run.size() <= 17) {
            splitCompact(run, numbers);
            continue;
        }
        // Later runs hold one part each, so "20240105 123456" fails on its six-digit time.
        if (i > 0 && run.size() > 4) return std::nullopt;
        auto value = toInt(run);
        if (!value) return std::nullopt;  // a first run too long for a number
        numbers.push_back(*value);
    }
    if (numbers.size() < 3) return std::nullopt;
    auto at = [&](std::size_t i) { return i < numbers.size() ? numbers[i] : 0; };
    // A coarse filter: hour 24 and minute or second 60 still pass, and month and day are not
    // looked at, so the numbers returned are not yet a valid date.
    if (at(3) > 24 || at(4) > 60 || at(5) > 60) return std::nullopt;
    return numbers;
}

std::string DateUtil::FixDateString(std::string_view dateString) {
    auto numbers = getTimeInfoFromString(dateString);
    if (!numbers) return {};
    // Six or more numbers mean the text already has its seconds, so its own writing is kept and
    // the caller's format has to describe it.
    if (numbers->size() > 5) return std::string(dateString);
    // Missing time parts become zero: "20240105" turns into "2024-01-05 00:00:00".
    numbers->resize(6, 0);
    const std::vector<int>& n = *numbers;
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", n[0], n[1], n[2], n[3], n[4], n[5]);
}

DateTime DateUtil::GetDateTime(std::string_view dateString, std::string_view format) {
    return GetDateTime(dateString, format, DateCulture::Invariant());
}

DateTime DateUtil::GetDateTime(std::string_view dateString, std::string_view format,
                               const DateCulture& provider) {
    if (dateString.empty()) return defaultDateTime;
    std::string fixed = FixDateString(dateString);
    if (fixed.empty()) return defaultDateTime;
    // For texts with up to five numbers the format is matched against the rewritten default form,
    // not against what the caller passed in.
    auto value = DateFormat::ParseExact(fixed, format.empty() ? std::string_view(defaultDateFormat) : format,
                                        provider);
    return value ? *value : defaultDateTime;
}

// --- writing texts ------------------------------------------------------------------------

std::string DateUtil::GetDateString(const DateTime& dateTime, std::string_view format) {
    return GetDateString(dateTime, format, DateCulture::Invariant());
}

std::string DateUtil::GetDateString(const DateTime& dateTime, std::string_view format,
                                    const DateCulture& provider) {
    std::string_view pattern = format.empty() ? std::string_view(defaultDateFormat) : format;
    auto text = DateFormat::Format(dateTime, pattern, provider);
    if (!text) {
        Log::W("DateUtil", "GetDateString: unusable format {0}", std::string(pattern));
        return {};
    }
    return *text;
}

// --- spans and days -----------------------------------------------------------------------

TimeSpan DateUtil::GetTimeSpan(std::string_view text) {
    if (text.empty()) return TimeSpan(0);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t colon = text.find(':', start);
        // For the last part npos serves as the length, which takes the rest of the text.
        parts.push_back(text.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    // Parts after the third are ignored: "1:2:3:4" reads as 1:2:3.
    if (parts.size() < 3) return TimeSpan(0);
    auto h = readPart(parts[0]);
    auto m = readPart(parts[1]);
    auto s = readPart(parts[2]);
    if (!h || !m || !s) return TimeSpan(0);
    // Each part fits an int, so the 64-bit sum cannot overflow. Signs belong to their own part:
    // "-1:30:0" is -3600 + 1800, or minus half an hour.
    std::int64_t seconds = *h * 3600 + *m * 60 + *s;
    // A span holds at most about 10.7 million days of ticks; past that the text is unreadable.
    constexpr std::int64_t kMaxSeconds = std::numeric_limits<std::int64_t>::max() / DateTime::kTicksPerSecond;
    // Checked before the multiplication below, which would otherwise overflow.
    if (seconds > kMaxSeconds || seconds < -kMaxSeconds) return TimeSpan(0);
    return TimeSpan(seconds * DateTime::kTicksPerSecond);
}

std::string DateUtil::GetTimeSpanString(TimeSpan span) {
    std::int64_t ticks = span.count();
    // Division and remainder keep the sign, so each nonzero part of a negative span carries its
    // own minus: minus 90 minutes gives "-01:-30:00". A span of 25 hours gives "01:00:00".
    std::int64_t hours = ticks / (3600 * DateTime::kTicksPerSecond) % 24;
    std::int64_t minutes = ticks / (60 * DateTime::kTicksPerSecond) % 60;
    std::int64_t seconds = ticks / DateTime::kTicksPerSecond % 60;
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}

bool DateUtil::IsToday(const DateTime& des, std::optional<DateTime> res) {
    DateTime other = res ? *res : DateTime::Now();
    // Compares the dates as written, without converting kinds, so a universal `des` is held
    // against the local date when `res` is left out.
    return GetDateString(des, "d") == GetDateString(other, "d");
}

}  // namespace BaseFramework
