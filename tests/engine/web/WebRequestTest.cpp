// [engine][web] requests against a loopback server started by each test.

#include "engine/web/WebRequest.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/engine/web/LoopbackHttpServer.h"

using bftest::LoopbackHttpServer;
using engine::WebRequest;
using engine::WebRequestOptions;
using engine::WebRequests;

namespace {

// Polls as the frame loop would until the request ends. The bound only keeps a broken build
// from hanging the run; no assertion depends on how long it took.
void pollUntilDone(const WebRequest& request) {
    // At most 20000 rounds of at least 1 ms each, so a stuck request gives up after 20 seconds or
    // more. Running out is not reported here, so callers check isDone() themselves before relying
    // on the result.
    for (int i = 0; i < 20000 && !request.isDone(); ++i) {
        WebRequests::poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Leaves hold, hangUp and omitLength false and raw empty, so the server builds the answer from
// these three fields, adds a Content-Length and sends it at once.
LoopbackHttpServer::Reply reply(int status, std::string reason, std::string body) {
    LoopbackHttpServer::Reply r;
    r.status = status;
    r.reason = std::move(reason);
    r.body = std::move(body);
    return r;
}

}  // namespace

TEST(WebRequestTest, ReportsStatusHeadersAndBody) {
    LoopbackHttpServer server([](const std::string&) {
        auto r = reply(200, "OK", "hello");
        // The list is a vector of pairs, so the repeated name goes out as two separate header
        // lines in this order. The client is expected to join them as "a, b".
        r.headers = {{"Date", "Mon, 01 Jan 2024 08:00:00 GMT"}, {"X-Twice", "a"}, {"X-Twice", "b"}};
        return r;
    });
    int calls = 0;
    auto request = WebRequest::get(server.url("/time"), {}, [&](const WebRequest&) { ++calls; });
    pollUntilDone(*request);

    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->body(), "hello");
    // Sent as "Date" but looked up as "date": header names match without regard to case.
    EXPECT_EQ(request->header("date").value_or(""), "Mon, 01 Jan 2024 08:00:00 GMT");
    EXPECT_EQ(request->header("x-twice").value_or(""), "a, b");
    EXPECT_FALSE(request->header("Missing").has_value());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(WebRequests::openCount(), 0u);
    EXPECT_NE(server.lastRequestHead().find("GET /time HTTP/1.1"), std::string::npos);
}

TEST(WebRequestTest, HttpErrorStatusIsAnErrorButKeepsTheAnswer) {
    LoopbackHttpServer server([](const std::string&) { return reply(404, "Not Found", "nope"); });
    auto request = WebRequest::get(server.url());
    pollUntilDone(*request);
    EXPECT_EQ(request->status(), 404);
    EXPECT_EQ(request->error(), "HTTP 404 Not Found");
    EXPECT_EQ(request->body(), "nope");
}

TEST(WebRequestTest, ResponseSizeLimit) {
    struct Case {
        const char* name;
        std::size_t bodySize;
        bool omitLength;
        bool fails;
    };
    // With the limit at 1000, a body of 1000 bytes must pass and 1001 must fail. The omitLength
    // rows send no Content-Length, so the client can only find the excess by counting bytes as
    // they arrive.
    const Case cases[] = {
        {"at the limit", 1000, false, false},
        {"one past, announced", 1001, false, true},
        {"at the limit, unannounced", 1000, true, false},
        {"far past, unannounced", 100000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs on the server's thread and reads c by reference. That holds because the server is
        // destroyed, and its thread joined, before the loop moves to the next case.
        LoopbackHttpServer server([&](const std::string&) {
            auto r = reply(200, "OK", std::string(c.bodySize, 'x'));
            r.omitLength = c.omitLength;
            return r;
        });
        WebRequestOptions options;
        options.maxResponseBytes = 1000;
        auto request = WebRequest::get(server.url(), options);
        pollUntilDone(*request);
        ASSERT_TRUE(request->isDone());
        if (c.fails) {
            EXPECT_EQ(request->error(), "response is larger than 1000 bytes");
            // A failed request may still hold part of the body, but no more than the limit.
            EXPECT_LE(request->body().size(), 1000u);
        } else {
            EXPECT_EQ(request->error(), "");
            EXPECT_EQ(request->body().size(), c.bodySize);
        }
    }
}

TEST(WebRequestTest, TransportFailuresEndWithAnError) {
    struct Case {
        const char* name;
        bool hold;
        bool hangUp;
    };
    const Case cases[] = {{"server never answers", true, false}, {"server hangs up", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server([&](const std::string&) {
            LoopbackHttpServer::Reply r;
            r.hold = c.hold;
            r.hangUp = c.hangUp;
            return r;
        });
        WebRequestOptions options;
        // Ends the held case, where the server stays silent until release() or stop(). The hang-up
        // case ends when the connection closes without an answer.
        options.timeoutMs = 200;
        int calls = 0;
        auto request = WebRequest::get(server.url(), options, [&](const WebRequest&) { ++calls; });
        pollUntilDone(*request);
        ASSERT_TRUE(request->isDone());
        EXPECT_NE(request->error(), "");
        EXPECT_EQ(calls, 1);
        // Wakes a reply still on hold and joins the thread. The destructor calls stop() again,
        // which returns early because stopping_ is already set.
        server.stop();
    }
}

TEST(WebRequestTest, RefusedConnectionIsAnError) {
    // Outlives the server on purpose: leaving the inner block closes the listening socket, so the
    // address is valid but refuses connections.
    std::string url;
    {
        LoopbackHttpServer server([](const std::string&) { return reply(200, "OK", ""); });
        url = server.url();
    }
    auto request = WebRequest::get(url);
    pollUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->error(), "");
    // No HTTP answer arrived, so the status stays 0, unlike the 404 case, which has both a status
    // and an error.
    EXPECT_EQ(request->status(), 0);
}

TEST(WebRequestTest, OnlyAllowedProtocolsAreUsed) {
    // The process id keeps test processes running at the same time from sharing one file.
    std::string path = ::testing::TempDir() + "webrequest-file-" + std::to_string(::getpid());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before any request reads the file.
    std::ofstream(path) << "local bytes";
    const std::string url = "file://" + path;

    auto refused = WebRequest::get(url);
    pollUntilDone(*refused);
    ASSERT_TRUE(refused->isDone());
    EXPECT_NE(refused->error(), "");
    EXPECT_EQ(refused->body(), "");

    WebRequestOptions local;
    // The same URL was refused with default options, so this setting alone makes the difference.
    local.allowedProtocols = "file";
    auto allowed = WebRequest::get(url, local);
    pollUntilDone(*allowed);
    ASSERT_TRUE(allowed->isDone());
    EXPECT_EQ(allowed->error(), "");
    EXPECT_EQ(allowed->body(), "local bytes");
    std::remove(path.c_str());
}

TEST(WebRequestTest, AbortEndsAtOnceAndRunsTheCallback) {
    LoopbackHttpServer server([](const std::string&) {
        LoopbackHttpServer::Reply r;
        // Keeps the request from completing during the poll below, so abort() meets one that is
        // still open. The server's destructor ends the wait.
        r.hold = true;
        return r;
    });
    std::string seen;
    auto request = WebRequest::get(server.url(), {}, [&](const WebRequest& r) { seen = r.error(); });
    WebRequests::poll();
    request->abort();
    EXPECT_TRUE(request->isDone());
    // No poll comes between abort() and this check, so the callback must have run inside abort()
    // itself.
    EXPECT_EQ(seen, "aborted");
    EXPECT_EQ(WebRequests::openCount(), 0u);
    request->abort();  // a second abort is harmless
    EXPECT_EQ(seen, "aborted");
}

TEST(WebRequestTest, CallbackMayStartTheNextRequestAndDropTheHandle) {
    LoopbackHttpServer server([](const std::string& head) {
        return reply(200, "OK", head.find("/second") != std::string::npos ? "2" : "1");
    });
    std::string bodies;
    std::shared_ptr<WebRequest> second;
    // The first request is not held outside: the registry keeps it alive through its callback.
    WebRequest::get(server.url("/first"), {}, [&](const WebRequest& r) {
        bodies += r.body();
        second = WebRequest::get(server.url("/second"), {}, [&](const WebRequest& s) { bodies += s.body(); });
    });
    // pollUntilDone() needs an existing request, but second stays null until the first callback
    // runs, so this loop tests for both.
    for (int i = 0; i < 20000 && !(second && second->isDone()); ++i) {
        WebRequests::poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The first callback appends its body before it starts the second request, which fixes the
    // order as "1" then "2".
    EXPECT_EQ(bodies, "12");
    EXPECT_EQ(server.requestCount(), 2);
}
