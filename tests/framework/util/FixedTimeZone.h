#pragma once
// Puts the process in a fixed time zone for one test (POSIX TZ text, so no zone files are
// needed) and restores the previous zone afterwards.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace bftest {

class FixedTimeZone {
  public:
    explicit FixedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~FixedTimeZone() {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    FixedTimeZone(const FixedTimeZone&) = delete;
    FixedTimeZone& operator=(const FixedTimeZone&) = delete;

  private:
    std::optional<std::string> saved_;
};

// Eight hours east of universal time, no daylight saving.
inline constexpr const char* kUtcPlus8 = "CST-8";

}  // namespace bftest
