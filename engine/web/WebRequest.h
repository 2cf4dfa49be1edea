#pragma once
// One HTTP(S) request run on libcurl's multi interface without blocking the frame: start it with
// WebRequest::get, and engine::WebRequests::poll() (called once per frame) moves every open request
// on and, on the frame it ends, calls its completion callback. A request always ends: with an
// answer, a transport error, a timeout or a response that grew past its size limit. The status,
// the response headers, the body and the error text stay readable afterwards.
//
// Main thread only: poll() and the callbacks run where the frame loop runs.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Header names compare without regard to letter case, as HTTP defines them.
struct HeaderNameLess {
    bool operator()(std::string_view a, std::string_view b) const;
    using is_transparent = void;
};
using WebHeaders = std::map<std::string, std::string, HeaderNameLess>;

struct WebRequestOptions {
    long timeoutMs = 10000;                       // the whole request, connect included
    std::size_t maxResponseBytes = 16u << 20;     // the body; past this the request fails
    std::string allowedProtocols = "http,https";  // libcurl's list; "file" for local reads
    bool headOnly = false;                        // no body wanted (HEAD)
};

class WebRequest {
  public:
    using Callback = std::function<void(const WebRequest&)>;

    // Starts the request at once; it runs while WebRequests::poll() is called.
    static std::shared_ptr<WebRequest> get(std::string url, WebRequestOptions options = {},
                                           Callback onDone = {});

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Empty when the exchange worked and the server answered below 400.
    const std::string& error() const { return error_; }
    long status() const { return status_; }
    const WebHeaders& headers() const { return headers_; }
    std::optional<std::string> header(std::string_view name) const;
    const std::string& body() const { return body_; }

    // Ends an open request now with the error "aborted"; its callback still runs, at once.
    void abort();

  private:
    friend class WebRequests;

    WebRequest(std::string url, WebRequestOptions options, Callback onDone);
    void start();
    void finish(std::string error);
    std::string errorText(int curlCode) const;
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);

    std::string url_;
    WebRequestOptions options_;
    Callback onDone_;
    void* easy_ = nullptr;
    bool done_ = false;
    bool tooLarge_ = false;
    long status_ = 0;
    std::string reason_;  // of the last status line, for the error text
    std::string error_;
    WebHeaders headers_;
    std::string body_;
    char errorBuffer_[256] = {};
};

// The set of open requests.
class WebRequests {
  public:
    // Moves every open request on without waiting and runs the callbacks of those that ended.
    static void poll();
    static std::size_t openCount();
    // Aborts every open request (their callbacks run); for shutdown and tests.
    static void abortAll();

  private:
    friend class WebRequest;
    static void add(const std::shared_ptr<WebRequest>& request);
    static void remove(WebRequest* request);
};

}  // namespace engine
