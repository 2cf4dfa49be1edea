/*
 * Keeps a network clock as a pair, the last known time and the real-time reading taken with it,
 * and derives the current time from both. FetchNetTime starts a request that ends in OnFetchDone,
 * which turns the Date header into a new pair and reports through one of the two callbacks. All of
 * this state is static, so callers share one clock, and a fetch that would need a second request
 * is refused while one is running. The conversions at the end do not touch that state.
 */
#include "framework/util/TimeUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "framework/util/DateFormat.h"

namespace BaseFramework {
namespace {

constexpr std::string_view kRfc1123 = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
constexpr std::string_view kRfc1123Offset = "ddd, dd MMM yyyy HH':'mm':'ss zzz";

bool containsNoCase(std::string_view text, std::string_view word) {
    auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        // The casts are needed because tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

// Copies the stretches between the matches. The word must not be empty, or find would match at the
// same place forever.
std::string removeAll(std::string_view text, std::string_view word) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, start)) {
        out.append(text.substr(start, at - start));
        start = at + word.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace

std::string TimeUtil::WEB_TIME_URL = "http://127.0.0.1:8080/";
long TimeUtil::fetchTimeoutMs = 10000;
const DateTime TimeUtil::JAN1_ST1970 = DateTime(DateTime::kUnixEpochTicks, DateTimeKind::Utc);
std::function<double()> TimeUtil::realtimeSinceStartup = [] { return engine::Time::realtimeSinceStartup(); };

bool TimeUtil::_alreadyLoadNetTime = false;
DateTime TimeUtil::_netTime;
double TimeUtil::_realtimeSinceGetNetTime = 0;
bool TimeUtil::_isFectching = false;
std::shared_ptr<engine::WebRequest> TimeUtil::_request;

// --- network time -------------------------------------------------------------------------

void TimeUtil::SetNetTime(const DateTime& dateTime) {
    // The time and the clock reading belong together: GetNetTime counts from the reading, so
    // changing one alone would shift the result.
    _netTime = dateTime;
    _alreadyLoadNetTime = true;
    _realtimeSinceGetNetTime = realtimeSinceStartup();
}

// With a reading of 20 s when the time was set and 32.5 s now, 12.5 s are added. Check HasNetTime
// first, since without a known time the sum starts from a default DateTime.
DateTime TimeUtil::GetNetTime() {
    double elapsed = realtimeSinceStartup() - _realtimeSinceGetNetTime;
    auto ticks = static_cast<std::int64_t>(std::llround(elapsed * DateTime::kTicksPerSecond));
    return _netTime + TimeSpan(ticks);
}

void TimeUtil::FetchNetTime(FetchedCallback onFetched, FailedCallback onFailed, bool force) {
    if (_alreadyLoadNetTime && !force) {
        if (onFetched) onFetched(GetNetTime());
        return;
    }
    if (_isFectching) {
        if (onFailed) onFailed("isFectching");
        return;
    }
    // Set before get(), because a request that fails at once calls OnFetchDone inside get().
    // Setting it afterwards would undo the clearing there and block later fetches.
    _isFectching = true;
    engine::WebRequestOptions options;
    options.timeoutMs = fetchTimeoutMs;
    // Only the Date header matters, but plain GET is what every web server answers; the body
    // is read and dropped, within a bound.
    options.maxResponseBytes = 1u << 20;
    _request = engine::WebRequest::get(
        WEB_TIME_URL, options,
        [onFetched = std::move(onFetched), onFailed = std::move(onFailed)](
            const engine::WebRequest& request) { OnFetchDone(request, onFetched, onFailed); });
    // A request that could not even start has ended inside get(); nothing is left to keep.
    if (_request->isDone()) _request.reset();
}

void TimeUtil::OnFetchDone(const engine::WebRequest& request, const FetchedCallback& onFetched,
                           const FailedCallback& onFailed) {
    // Released and cleared before the callbacks, so that a callback may start the next fetch.
    std::shared_ptr<engine::WebRequest> keep = std::move(_request);
    // The local pointer holds the released request until this function returns, as its error and
    // headers are still read below.
    _isFectching = false;

    // Each failure branch returns before the stored pair is touched, so a failed forced fetch
    // leaves an earlier network time in use.
    if (!request.error().empty()) {
        if (onFailed) onFailed(request.error());
        return;
    }
    if (request.headers().empty()) {
        if (onFailed) onFailed("Response headers is empty!");
        return;
    }
    auto dateHeader = request.header("Date");
    if (!dateHeader || dateHeader->empty()) {
        if (onFailed) onFailed("Invalid response headers of url: " + request.url());
        return;
    }
    _netTime = GMT2Local(*dateHeader);
    _realtimeSinceGetNetTime = realtimeSinceStartup();
    _alreadyLoadNetTime = true;
    if (onFetched) onFetched(_netTime);
}

void TimeUtil::Reset() {
    if (_request) {
        // Moved out first, so that _request is already empty if abort() leads back into
        // OnFetchDone.
        auto request = std::move(_request);
        request->abort();
    }
    // Cleared after the abort, so that nothing a late completion stored survives the reset.
    _isFectching = false;
    _alreadyLoadNetTime = false;
    _netTime = DateTime();
    _realtimeSinceGetNetTime = 0;
}

// --- conversions --------------------------------------------------------------------------

DateTime TimeUtil::GMT2Local(std::string_view gmt) {
    engine::log::info("[GMT2Local] GMT Time : " + std::string(gmt));
    std::string text(gmt);
    std::string_view pattern;
    // An offset may follow "GMT" directly: "08:00:00 GMT+0800" becomes "08:00:00 +0800", which
    // fits the offset pattern.
    if (text.find("+0") != std::string::npos) {
        text = removeAll(text, "GMT");
        pattern = kRfc1123Offset;
    }
    if (containsNoCase(text, "GMT")) pattern = kRfc1123;

    // An empty pattern means that neither mark was found, and the general parser gets the text.
    std::optional<DateTime> value =
        pattern.empty()
            ? DateFormat::Parse(text)
            : DateFormat::ParseExact(text, pattern, DateCulture::Invariant(), DateStyles::AssumeUniversal);
    if (!value) {
        engine::log::warning("Failed to convert GMT to local date time: String '" + text +
                             "' was not recognized as a valid DateTime.");
        return DateTime::MinValue(DateTimeKind::Utc);
    }
    return value->SpecifyKind(DateTimeKind::Utc);
}

std::string TimeUtil::LocalToGMTString(const DateTime& dt) {
    return DateFormat::Format(dt.ToUniversalTime(), "r").value_or("");
}

std::string TimeUtil::LocalToGMTFormat(const DateTime& dt) {
    // The offset comes with a colon, as in "+08:00"; without it, it is joined straight to the
    // "GMT" that ends the "r" form.
    std::string offset = DateFormat::Format(dt, "zzz").value_or("");
    offset.erase(std::remove(offset.begin(), offset.end(), ':'), offset.end());
    return DateFormat::Format(dt, "r").value_or("") + offset;
}

// Both tick counts are universal before the subtraction. The division truncates toward zero, so
// half a millisecond before 1970 gives 0, not -1.
std::int64_t TimeUtil::GetTimeMillis(const DateTime& time) {
    return (time.ToUniversalTime().Ticks() - JAN1_ST1970.Ticks()) / DateTime::kTicksPerMillisecond;
}

}  // namespace BaseFramework
