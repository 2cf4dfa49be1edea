/*
 * Runs HTTP transfers side by side on one shared libcurl multi handle, moved on by poll. A new
 * request first joins the open set, whose shared reference keeps it alive for libcurl's raw
 * pointers even if the caller drops its own, and is then configured and queued. During poll,
 * libcurl feeds headers and body into the request through static callbacks; ended transfers then
 * leave the set, get their status and are finished. Failed starts and aborts keep the same order:
 * leave the set first, then finish, which records the error and runs the callback.
 */
#include "engine/web/WebRequest.h"

#include "engine/core/Engine.h"
#include "engine/web/WebSystem.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <curl/curl.h>

namespace engine {
namespace {

// One multi handle for the process; requests are keyed by their easy handle.
struct Registry {
    CURLM* multi = nullptr;
    // Keyed by the object's address, so the raw pointer libcurl hands back in poll leads to the
    // owning reference.
    std::unordered_map<WebRequest*, std::shared_ptr<WebRequest>> open;
};

Registry& registry() {
    static Registry r;
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        r.multi = curl_multi_init();
    });
    return r;
}

// The result is a view into the caller's bytes, so whatever is kept must be copied. CR and LF
// count as space and go too.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

bool HeaderNameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

// --- life ---------------------------------------------------------------------------------

std::shared_ptr<WebRequest> WebRequest::get(std::string url, WebRequestOptions options, Callback onDone) {
    std::shared_ptr<WebRequest> request(
        new WebRequest(std::move(url), std::move(options), std::move(onDone)));
    // Registered before starting, because start's failure paths remove the request again. In those
    // cases the callback runs inside get, before the caller holds the handle.
    WebRequests::add(request);
    request->start();
    return request;
}

WebRequest::WebRequest(std::string url, WebRequestOptions options, Callback onDone)
    : url_(std::move(url)), options_(std::move(options)), onDone_(std::move(onDone)) {}

WebRequest::~WebRequest() {
    // This runs before the members are destroyed, so libcurl lets go of errorBuffer_ while it
    // still exists.
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

void WebRequest::start() {
    CURL* easy = curl_easy_init();
    if (!easy) {
        WebRequests::remove(this);
        finish("could not create a request");
        return;
    }
    easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, options_.allowedProtocols.c_str());
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, options_.allowedProtocols.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.timeoutMs);
    // Stops a transfer whose announced length is over the limit; onBody counts the bytes that
    // really arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_NOBODY, options_.headOnly ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    if (curl_multi_add_handle(registry().multi, easy) != CURLM_OK) {
        WebRequests::remove(this);
        finish("could not queue the request");
    }
}

void WebRequest::finish(std::string error) {
    // Set before the callback runs, so an abort from inside it returns at once.
    done_ = true;
    error_ = std::move(error);
    if (onDone_) {
        Callback callback = std::move(onDone_);
        onDone_ = nullptr;  // a callback runs once, and may drop the last outside handle
        callback(*this);
    }
}

void WebRequest::abort() {
    if (done_) return;
    std::shared_ptr<WebRequest> keep;  // the registry may hold the last reference
    auto& open = registry().open;
    if (auto it = open.find(this); it != open.end()) keep = it->second;
    WebRequests::remove(this);
    finish("aborted");
}

std::optional<std::string> WebRequest::header(std::string_view name) const {
    auto it = headers_.find(name);
    if (it == headers_.end()) return std::nullopt;
    return it->second;
}

// --- libcurl callbacks --------------------------------------------------------------------

std::size_t WebRequest::onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    std::size_t n = size * count;
    // body_ never grows past the limit, so the subtraction cannot wrap. With a limit of 100 and 90
    // bytes held, 10 more fit and 11 fail.
    if (n > request->options_.maxResponseBytes - request->body_.size()) {
        request->tooLarge_ = true;
        return 0;  // makes libcurl stop with a write error
    }
    request->body_.append(data, n);
    return n;
}

std::size_t WebRequest::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    std::size_t n = size * count;
    std::string_view line = trim(std::string_view(data, n));
    if (line.starts_with("HTTP/")) {
        // A new answer (after "100 Continue", say): only the last one's headers count.
        request->headers_.clear();
        // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason is "Not Found".
        // "HTTP/2 200" has no second space and leaves it empty.
        auto firstSpace = line.find(' ');
        auto secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
        request->reason_ =
            secondSpace == std::string_view::npos ? "" : std::string(line.substr(secondSpace + 1));
        return n;
    }
    auto colon = line.find(':');
    // The blank line that closes the headers has no colon. Returning n still tells libcurl it was
    // consumed; a smaller count would fail the transfer.
    if (colon == std::string_view::npos || colon == 0) return n;
    std::string name(trim(line.substr(0, colon)));
    std::string value(trim(line.substr(colon + 1)));
    // Names match regardless of case and the first spelling stays: "Vary: Accept" then "vary:
    // Origin" gives Vary the value "Accept, Origin".
    auto [it, added] = request->headers_.try_emplace(name, value);
    if (!added) it->second += ", " + value;  // repeated headers join as HTTP allows
    return n;
}

// --- the open set -------------------------------------------------------------------------

void WebRequests::add(const std::shared_ptr<WebRequest>& request) {
    Engine::instance().ensureSystem<WebSystem>();
    registry().open.emplace(request.get(), request);
}

void WebRequests::remove(WebRequest* request) {
    Registry& r = registry();
    if (request->easy_) curl_multi_remove_handle(r.multi, static_cast<CURL*>(request->easy_));
    r.open.erase(request);
}

std::size_t WebRequests::openCount() {
    return registry().open.size();
}

void WebRequests::poll() {
    Registry& r = registry();
    if (r.open.empty()) return;
    int running = 0;
    curl_multi_perform(r.multi, &running);

    // Collect first, call back afterwards: a callback may start or abort requests.
    std::vector<std::pair<std::shared_ptr<WebRequest>, CURLcode>> ended;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(r.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        auto it = r.open.find(raw);
        if (it == r.open.end()) continue;
        // The copied reference keeps the request alive once remove erases the set's own. The
        // result code is copied because msg does not outlive the removal of its handle.
        ended.emplace_back(it->second, msg->data.result);
    }
    for (auto& [request, code] : ended) {
        remove(request.get());
        // Read before finish, because errorText and the callback use status_. The easy handle
        // stays valid after leaving the multi handle.
        curl_easy_getinfo(static_cast<CURL*>(request->easy_), CURLINFO_RESPONSE_CODE, &request->status_);
        request->finish(request->errorText(code));
    }
}

void WebRequests::abortAll() {
    std::vector<std::shared_ptr<WebRequest>> all;
    // Copied first, because each abort erases from the set being walked.
    for (auto& [raw, request] : registry().open) all.push_back(request);
    for (auto& request : all) request->abort();
}

std::string WebRequest::errorText(int code) const {
    // Tested first because a stop by onBody reaches here as libcurl's write error, whose text
    // would hide the real cause.
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED)
        return "response is larger than " + std::to_string(options_.maxResponseBytes) + " bytes";
    if (code != CURLE_OK) {
        if (errorBuffer_[0] != '\0') return errorBuffer_;
        return curl_easy_strerror(static_cast<CURLcode>(code));
    }
    if (status_ >= 400) return "HTTP " + std::to_string(status_) + (reason_.empty() ? "" : " " + reason_);
    return {};
}

}  // namespace engine
