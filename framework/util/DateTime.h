#pragma once
// A calendar date and time of day counted in 100-nanosecond ticks from 0001-01-01 00:00:00, with
// a kind that says whether the wall-clock value is universal time, local time or unspecified;
// the time values the date and time helpers read, write and convert. As in the library the
// formats come from, an unspecified value counts as local time when made universal and as
// universal time when made local. Values stay within 0001-01-01 .. 9999-12-31 23:59:59.9999999:
// arithmetic that would leave that range stops at its ends.
//
// Local time is the process's time zone (TZ and the system's zone files, through the C library).

#include <chrono>
#include <cstdint>
#include <optional>

namespace BaseFramework {

enum class DateTimeKind { Unspecified, Utc, Local };

using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class DateTime {
  public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    DateTime() = default;  // 0001-01-01 00:00:00, unspecified
    DateTime(std::int64_t ticks, DateTimeKind kind);

    // Nothing when a part is out of range (month 13, 31 February, hour 24, ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime MinValue(DateTimeKind kind = DateTimeKind::Unspecified) { return DateTime(0, kind); }
    static DateTime Now();
    static DateTime UtcNow();

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    std::int64_t SubSecondTicks() const { return ticks_ % kTicksPerSecond; }
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }
    // Offset of local time from universal time at this moment (zero for universal values).
    TimeSpan LocalOffset() const;

    DateTime operator+(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    // Equal wall-clock values are equal whatever their kinds, as in .NET's DateTime, whose
    // stored texts and habits these values follow.
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

  private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace BaseFramework
