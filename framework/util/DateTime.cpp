/*
 * Turns a tick count into calendar parts and back, and moves it between universal and local time.
 * The calendar work rests on the date library, while local offsets come from the C library's time
 * zone functions, which count seconds from 1970. Ticks are therefore shifted to that epoch before
 * a zone lookup, and the offset found is added to or taken from the original ticks. Values pass
 * through the clamping constructor, so the getters can rely on a tick count that is never
 * negative.
 */
#include "framework/util/DateTime.h"

#include <algorithm>
#include <ctime>

#include <date/date.h>

namespace BaseFramework {
namespace {

// Days from 0001-01-01 to 1970-01-01; multiplied by kTicksPerDay it equals kUnixEpochTicks, and
// the two must stay in step.
constexpr std::int64_t kDaysTo1970 = 719'162;

std::int64_t clampTicks(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
}

// Plain division is enough because ticks are never negative here. Tick 0 gives day -719162 from
// 1970, which is 0001-01-01.
date::year_month_day civil(std::int64_t ticks) {
    return date::year_month_day{date::sys_days{date::days{ticks / DateTime::kTicksPerDay - kDaysTo1970}}};
}

// C++ division cuts toward zero, so -1 / 86400 would be 0; this gives -1, the day before the
// epoch.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Seconds east of universal time in the local zone at the universal moment `unixSeconds`.
std::int64_t offsetAtUniversal(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // A moment the C library cannot convert counts as having no offset.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// Seconds east of universal time for a local wall-clock time given as seconds from 1970.
std::int64_t offsetAtLocal(std::int64_t wallSeconds) {
    // Rounding down keeps the rest within 0 to 86399 before 1970 too: second -1 becomes day -1
    // with rest 86399, so 23:59:59.
    std::int64_t days = floorDiv(wallSeconds, 86'400);
    std::int64_t rest = wallSeconds - days * 86'400;
    date::year_month_day ymd{date::sys_days{date::days{days}}};
    std::tm tm{};
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    tm.tm_hour = static_cast<int>(rest / 3600);
    tm.tm_min = static_cast<int>(rest / 60 % 60);
    tm.tm_sec = static_cast<int>(rest % 60);
    // A negative flag lets mktime decide whether daylight saving applies; 0 would claim standard
    // time and shift summer values.
    tm.tm_isdst = -1;
    std::time_t universal = std::mktime(&tm);
    // mktime returns -1 on failure, but also for the real moment one second before 1970. Both take
    // the offset found by reading the wall time as universal.
    if (universal == static_cast<std::time_t>(-1)) return offsetAtUniversal(wallSeconds);
    return wallSeconds - static_cast<std::int64_t>(universal);
}

std::int64_t wallSeconds(std::int64_t ticks) {
    return floorDiv(ticks - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond);
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(clampTicks(ticks)), kind_(kind) {}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    // This must precede the unsigned casts: date::day keeps only a byte, so 257 could otherwise
    // pass as 1.
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                             date::day{static_cast<unsigned>(day)}};
    // Catches days the month lacks, such as 30 February, or 29 February outside a leap year.
    if (!ymd.ok()) return std::nullopt;
    std::int64_t days = date::sys_days{ymd}.time_since_epoch().count() + kDaysTo1970;
    std::int64_t seconds = (hour * 60 + minute) * 60 + second;
    return DateTime(days * kTicksPerDay + seconds * kTicksPerSecond + millisecond * kTicksPerMillisecond,
                    kind);
}

DateTime DateTime::UtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime(kUnixEpochTicks + std::chrono::duration_cast<TimeSpan>(since).count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return static_cast<int>(civil(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(civil(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(civil(ticks_).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / (3600 * kTicksPerSecond) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / (60 * kTicksPerSecond) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

TimeSpan DateTime::LocalOffset() const {
    if (kind_ == DateTimeKind::Utc) return TimeSpan(0);
    return TimeSpan(offsetAtLocal(wallSeconds(ticks_)) * kTicksPerSecond);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ticks_ - LocalOffset().count(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // The ticks are read as universal here, so LocalOffset, which reads them as wall time, would
    // pick the wrong side near a clock change.
    std::int64_t offset = offsetAtUniversal(wallSeconds(ticks_));
    return DateTime(ticks_ + offset * kTicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::operator+(TimeSpan span) const {
    std::int64_t add = span.count();
    // Compared by subtraction because the sum itself could overflow before it was tested.
    if (add > 0 && ticks_ > kMaxTicks - add) return DateTime(kMaxTicks, kind_);
    if (add < 0 && ticks_ < -add) return DateTime(0, kind_);
    return DateTime(ticks_ + add, kind_);
}

}  // namespace BaseFramework
