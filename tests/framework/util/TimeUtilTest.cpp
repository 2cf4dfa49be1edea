// [framework][util] GMT texts and the network time from a loopback server's Date header.

#include "framework/util/TimeUtil.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/web/WebRequest.h"
#include "tests/engine/web/LoopbackHttpServer.h"
#include "tests/framework/util/FixedTimeZone.h"
#include "tests/support/LogCapture.h"

using namespace BaseFramework;
using bftest::LoopbackHttpServer;

namespace {

// Drives TimeUtil with a clock the test moves by hand, a time zone pinned to UTC+8 and a loopback
// server in place of a real time source. The fixture swaps TimeUtil's static clock and address and
// puts them back, calling Reset on both sides of a test. A fetch test builds a server whose
// handler returns the reply, passes its address to SetWebTimeUrl, starts the fetch and pumps the
// web requests until a callback has run. Expected values are local wall-clock times, so a GMT text
// comes out eight hours later.
DateTime dateAt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0,
                DateTimeKind kind = DateTimeKind::Unspecified) {
    // The result is dereferenced unchecked, so callers must pass parts that form a real calendar
    // date.
    return *DateTime::FromParts(y, mo, d, h, mi, s, 0, kind);
}

LoopbackHttpServer::Reply withDate(std::string date) {
    LoopbackHttpServer::Reply r;
    // An empty text leaves the Date header out altogether. A header that is present with an empty
    // value is a different reply, which FailedFetches builds by hand.
    if (!date.empty()) r.headers = {{"Date", std::move(date)}};
    r.body = "ok";
    return r;
}

// A fake real-time clock, the time zone and a clean TimeUtil for each test.
class TimeUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedClock_ = TimeUtil::realtimeSinceStartup;
        savedUrl_ = TimeUtil::WEB_TIME_URL;
        // The lambda holds this fixture while TimeUtil's clock is static, so TearDown has to put
        // the saved clock back before the fixture is destroyed.
        TimeUtil::realtimeSinceStartup = [this] { return clock_; };
        TimeUtil::Reset();
    }
    void TearDown() override {
        TimeUtil::Reset();
        TimeUtil::realtimeSinceStartup = savedClock_;
        TimeUtil::WEB_TIME_URL = savedUrl_;
        // The timeout is set to a fixed figure, not to a saved one, so later tests run with 10000
        // even after one has shortened it to 200.
        TimeUtil::fetchTimeoutMs = 10000;
    }

    // Polls as the frame loop would until `done`; the bound only stops a broken build hanging.
    template <class Done>
    static void pollUntil(Done done) {
        // `done` is tested before the first poll, so a fetch answered at once costs no wait. 20000
        // rounds of at least 1 ms make 20 s or more, longer than the usual 10 s timeout, so a
        // fetch that times out still reports its own error before the loop gives up.
        for (int i = 0; i < 20000 && !done(); ++i) {
            engine::WebRequests::poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // One fetch driven to its end; the error text, or nothing on success.
    std::optional<std::string> fetch(bool force) {
        // Kept apart from `error` because a success leaves `error` empty, which would look the
        // same as a fetch still running.
        bool ended = false;
        std::optional<std::string> error;
        TimeUtil::FetchNetTime([&](const DateTime&) { ended = true; },
                               [&](const std::string& e) {
                                   ended = true;
                                   error = e;
                               },
                               force);
        pollUntil([&] { return ended; });
        EXPECT_TRUE(ended);
        return error;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the zone holds for the
    // whole test.
    bftest::FixedTimeZone zone_{bftest::kUtcPlus8};
    // The starting figure has no meaning of its own. Tests add seconds to it, and the net time
    // advances by the difference.
    double clock_ = 100.0;
    std::function<double()> savedClock_;
    std::string savedUrl_;
};

}  // namespace

TEST_F(TimeUtilTest, Gmt2LocalReadsDateHeaders) {
    const DateTime smallest = DateTime::MinValue();
    struct Case {
        const char* text;
        DateTime expected;
    };
    // With the zone at +8, 12:30 GMT reads 20:30, 12:30 at +0800 stays 12:30, and 12:30 at
    // GMT+0100 is 11:30 GMT and so 19:30. 23:30 GMT crosses midnight into 6 January. MinValue
    // stands for a text that could not be read.
    const Case cases[] = {
        {"Fri, 05 Jan 2024 12:30:00 GMT", dateAt(2024, 1, 5, 20, 30)},
        {"Fri, 05 Jan 2024 12:30:00 gmt", smallest},  // found in any case, but the pattern wants "GMT"
        {"Fri, 05 Jan 2024 12:30:00 +0800", dateAt(2024, 1, 5, 12, 30)},
        {"Fri, 05 Jan 2024 12:30:00 GMT+0100", dateAt(2024, 1, 5, 19, 30)},
        {"Fri, 05 Jan 2024 23:30:00 GMT", dateAt(2024, 1, 6, 7, 30)},
        {"2024-01-05 12:30:00", dateAt(2024, 1, 5, 12, 30)},  // no marker: the general reader, no shift
        {"Sat, 05 Jan 2024 12:30:00 GMT", smallest},          // wrong day name
        {"Fri, 5 Jan 2024 12:30:00 GMT", smallest},           // the pattern wants two-digit days
        {"garbage", smallest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each row, so a warning from an earlier text cannot count for this one.
        bftest::LogCapture log;
        DateTime v = TimeUtil::GMT2Local(c.text);
        // The expected values have the kind Unspecified and the result is Utc, so this equality
        // compares the time alone and the kind needs its own check below.
        EXPECT_EQ(v, c.expected);
        EXPECT_EQ(v.Kind(), DateTimeKind::Utc);  // local wall-clock value, marked universal
        EXPECT_TRUE(log.contains(engine::LogChannel::Info, std::string("[GMT2Local] GMT Time : ") + c.text));
        bool warned = !log.lines(engine::LogChannel::Warning).empty();
        // Ties the two signs of failure together: a row that gives MinValue must warn, and a row
        // that converts must not.
        EXPECT_EQ(warned, c.expected == smallest);
        if (warned) {
            // rfind with a start of 0 finds the text only at the very beginning, so this is a
            // prefix test.
            EXPECT_EQ(log.lines(engine::LogChannel::Warning)[0].rfind(
                          "Failed to convert GMT to local date time: ", 0),
                      0u);
        }
    }
}

TEST_F(TimeUtilTest, GmtTextsAndMilliseconds) {
    DateTime local = dateAt(2024, 1, 5, 20, 30, 0, DateTimeKind::Local);
    // LocalToGMTString shifts the clock back to 12:30, while LocalToGMTFormat keeps 20:30 and
    // appends the offset. That offset follows the value's kind: +0800 for Local, +0000 for Utc.
    EXPECT_EQ(TimeUtil::LocalToGMTString(local), "Fri, 05 Jan 2024 12:30:00 GMT");
    EXPECT_EQ(TimeUtil::LocalToGMTFormat(local), "Fri, 05 Jan 2024 20:30:00 GMT+0800");
    EXPECT_EQ(TimeUtil::LocalToGMTFormat(local.SpecifyKind(DateTimeKind::Utc)),
              "Fri, 05 Jan 2024 20:30:00 GMT+0000");
    // 08:00:01 local time at +8 is 00:00:01 GMT, one second after the epoch, hence 1000.
    EXPECT_EQ(TimeUtil::GetTimeMillis(dateAt(1970, 1, 1, 8, 0, 1, DateTimeKind::Local)), 1000);
    EXPECT_EQ(TimeUtil::GetTimeMillis(TimeUtil::JAN1_ST1970), 0);
}

TEST_F(TimeUtilTest, NetTimeRunsOnWithRealTime) {
    TimeUtil::SetNetTime(dateAt(2024, 1, 5, 12));
    clock_ += 90.5;
    // The clock goes from 100.0 to 190.5, so 12:00:00 becomes 12:01:30.5. dateAt takes whole
    // seconds only, and the half second is added as 5'000'000 ticks of 100 ns.
    EXPECT_EQ(TimeUtil::GetNetTime(), dateAt(2024, 1, 5, 12, 1, 30) + TimeSpan(5'000'000));
}

TEST_F(TimeUtilTest, FetchTakesTheDateHeaderAndReusesIt) {
    LoopbackHttpServer server([](const std::string&) { return withDate("Fri, 05 Jan 2024 12:30:00 GMT"); });
    TimeUtil::SetWebTimeUrl(server.url());
    std::optional<DateTime> got;
    TimeUtil::FetchNetTime([&](const DateTime& t) { got = t; },
                           [](const std::string& e) { ADD_FAILURE() << e; });
    // Checked before any poll, while the request is still under way.
    EXPECT_TRUE(TimeUtil::IsFetching());
    pollUntil([&] { return got.has_value(); });
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, dateAt(2024, 1, 5, 20, 30));
    EXPECT_TRUE(TimeUtil::HasNetTime());
    EXPECT_FALSE(TimeUtil::IsFetching());

    // Known now: answered at once from the kept time, without a request.
    clock_ += 10;
    std::optional<DateTime> again;
    // No poll follows, so the assertion below holds only if the callback ran inside FetchNetTime
    // itself.
    TimeUtil::FetchNetTime([&](const DateTime& t) { again = t; }, nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, dateAt(2024, 1, 5, 20, 30, 10));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(TimeUtilTest, ForcedFetchWhileOneIsWaitingFailsAtOnce) {
    LoopbackHttpServer server([](const std::string&) {
        auto r = withDate("Fri, 05 Jan 2024 12:30:00 GMT");
        // The answer is held until release(), which guarantees that the first fetch is still
        // waiting when the second one starts.
        r.hold = true;
        return r;
    });
    TimeUtil::SetWebTimeUrl(server.url());
    bool firstDone = false;
    TimeUtil::FetchNetTime([&](const DateTime&) { firstDone = true; },
                           [&](const std::string&) { firstDone = true; });
    pollUntil([&] { return server.requestCount() == 1; });

    std::optional<std::string> secondError;
    TimeUtil::FetchNetTime([](const DateTime&) { ADD_FAILURE(); },
                           [&](const std::string& e) { secondError = e; }, true);
    // The text is compared letter by letter in this spelling. value_or turns a callback that never
    // ran into a plain mismatch.
    EXPECT_EQ(secondError.value_or(""), "isFectching");

    server.release();
    pollUntil([&] { return firstDone; });
    ASSERT_TRUE(firstDone);
    // The handler marks this reply as held too, so the test relies on the earlier release()
    // letting later replies through.
    EXPECT_EQ(fetch(true), std::nullopt);  // after the first has ended, a forced fetch goes out again
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(TimeUtilTest, FailedFetches) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Reply reply;
        std::string expected;  // "*" for any non-empty transport error
    };
    // Carries a good Date header on purpose: the status has to win, and no time may be taken from
    // a failed reply.
    LoopbackHttpServer::Reply serverError = withDate("Fri, 05 Jan 2024 12:30:00 GMT");
    serverError.status = 500;
    serverError.reason = "Internal Server Error";
    LoopbackHttpServer::Reply noHeaders;
    // A status line followed directly by the blank line, so the reply has a body but not one
    // header.
    noHeaders.raw = "HTTP/1.0 200 OK\r\n\r\nbody";
    LoopbackHttpServer::Reply hangUp;
    hangUp.hangUp = true;
    LoopbackHttpServer::Reply emptyDate;
    emptyDate.headers = {{"Date", ""}};

    const Case cases[] = {
        {"no Date header", withDate(""), "Invalid response headers of url: "},
        {"empty Date header", emptyDate, "Invalid response headers of url: "},
        {"no headers at all", noHeaders, "Response headers is empty!"},
        {"server error", serverError, "HTTP 500 Internal Server Error"},
        {"hang-up", hangUp, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server([&](const std::string&) { return c.reply; });
        TimeUtil::SetWebTimeUrl(server.url());
        std::string expected = c.expected;
        // The address is known only once this row's server exists, so it cannot stand in the
        // table.
        if (expected == "Invalid response headers of url: ") expected += server.url();
        std::optional<std::string> error = fetch(true);
        ASSERT_TRUE(error);
        if (expected == "*") {
            EXPECT_NE(*error, "");
        } else {
            EXPECT_EQ(*error, expected);
        }
        EXPECT_FALSE(TimeUtil::HasNetTime());
        // The busy mark must be gone after a failure, or the next row's forced fetch would end
        // with "isFectching".
        EXPECT_FALSE(TimeUtil::IsFetching());
    }
}

TEST_F(TimeUtilTest, TimeoutFailsAndAFailureCallbackMayRetry) {
    int served = 0;
    LoopbackHttpServer server([&](const std::string&) {
        auto r = withDate("Fri, 05 Jan 2024 12:30:00 GMT");
        // The comparison binds before the assignment: `hold` is true for request 1 and false from
        // request 2 on.
        r.hold = ++served == 1;  // the first answer never comes
        return r;
    });
    TimeUtil::SetWebTimeUrl(server.url());
    TimeUtil::fetchTimeoutMs = 200;
    std::string firstError;
    std::optional<DateTime> retried;
    TimeUtil::FetchNetTime(nullptr, [&](const std::string& e) {
        firstError = e;
        server.release();
        // Retrying from inside the failure callback works only if TimeUtil has already left its
        // fetching state when it calls back. Otherwise this fetch would be refused, and with no
        // failure callback `retried` would simply stay empty.
        TimeUtil::FetchNetTime([&](const DateTime& t) { retried = t; }, nullptr, true);
    });
    pollUntil([&] { return retried.has_value(); });
    EXPECT_NE(firstError, "");
    EXPECT_NE(firstError, "isFectching");
    ASSERT_TRUE(retried);
    EXPECT_EQ(*retried, dateAt(2024, 1, 5, 20, 30));
}

TEST_F(TimeUtilTest, TimeServerAddressCannotReachLocalFiles) {
    TimeUtil::SetWebTimeUrl("file:///etc/hostname");
    std::optional<std::string> error = fetch(true);
    ASSERT_TRUE(error);
    // The wording of the refusal is left open. What counts is that the fetch ends with an error
    // and keeps no time.
    EXPECT_NE(*error, "");
    EXPECT_FALSE(TimeUtil::HasNetTime());
}
