#pragma once
// The current time as a web server's Date header tells it, so that a changed device clock does
// not change it: one fetch sets the network time, and afterwards it runs on with the app's real
// time. Also the conversions between local time, GMT texts and Unix milliseconds.
//
// The fetch is an engine::WebRequest and ends during engine::WebRequests::poll(), which the frame
// loop calls; callbacks run there, on the main thread. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/util/DateTime.h"

namespace engine {
class WebRequest;
}

namespace BaseFramework {

class TimeUtil {
  public:
    using FetchedCallback = std::function<void(const DateTime& netTime)>;
    using FailedCallback = std::function<void(const std::string& error)>;

    // The server whose Date header gives the time; the app sets it from its settings.
    static std::string WEB_TIME_URL;
    static void SetWebTimeUrl(std::string url) { WEB_TIME_URL = std::move(url); }
    // How long a fetch may take before it fails.
    static long fetchTimeoutMs;

    static const DateTime JAN1_ST1970;

    // Seconds of real time since the app started; engine::Time's by default, replaceable in tests.
    static std::function<double()> realtimeSinceStartup;

    static void SetNetTime(const DateTime& dateTime);
    // With a known network time and no `force`, onFetched runs at once. Otherwise a request goes
    // to WEB_TIME_URL, unless one is already under way: then onFailed gets "isFectching" at once.
    static void FetchNetTime(FetchedCallback onFetched, FailedCallback onFailed, bool force = false);
    // The network time when it was obtained plus the real time that has passed since.
    static DateTime GetNetTime();
    static bool HasNetTime() { return _alreadyLoadNetTime; }
    static bool IsFetching() { return _isFectching; }
    // Forgets the network time (a fetch under way is aborted); for tests and a fresh start.
    static void Reset();

    // A Date header ("ddd, dd MMM yyyy HH:mm:ss GMT", or with a "+hhmm" offset) as local wall-clock
    // time, yet marked universal: callers compare it with other such values, so the mark stays.
    // The smallest date-time when unreadable.
    static DateTime GMT2Local(std::string_view gmt);
    // `dt` made universal, in the RFC 1123 form.
    static std::string LocalToGMTString(const DateTime& dt);
    // `dt` unconverted in the RFC 1123 form followed by its offset, e.g. "... GMT+0800".
    static std::string LocalToGMTFormat(const DateTime& dt);
    static std::int64_t GetTimeMillis(const DateTime& time);

  private:
    static void OnFetchDone(const engine::WebRequest& request, const FetchedCallback& onFetched,
                            const FailedCallback& onFailed);

    static bool _alreadyLoadNetTime;
    static DateTime _netTime;
    static double _realtimeSinceGetNetTime;
    static bool _isFectching;
    static std::shared_ptr<engine::WebRequest> _request;
};

}  // namespace BaseFramework
