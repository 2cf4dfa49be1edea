#pragma once
// A tiny HTTP/1.1 server for tests: listens on 127.0.0.1 at a port the system picks, answers each
// request with what the handler returns, one connection at a time, and stops in its destructor.
// A reply can be held until release() (to keep a client waiting) and the server can hang up
// without answering. Header-only so several test folders can share it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace bftest {

class LoopbackHttpServer {
  public:
    struct Reply {
        int status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        bool hold = false;        // wait for release() (or stop) before answering
        bool hangUp = false;      // close the connection without a word
        bool omitLength = false;  // no Content-Length: the body ends when the connection does
        std::string raw;          // when set, sent as the whole answer instead of the fields above
    };
    using Handler = std::function<Reply(const std::string& requestHead)>;

    explicit LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listenFd_ < 0) throw std::runtime_error("socket failed");
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listenFd_, 8) != 0) {
            ::close(listenFd_);
            throw std::runtime_error("bind/listen on 127.0.0.1 failed");
        }
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { run(); });
    }

    ~LoopbackHttpServer() { stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requestCount() const { return requests_.load(); }
    std::string lastRequestHead() const {
        std::lock_guard lock(mutex_);
        return lastHead_;
    }

    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        wake_.notify_all();
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            stopping_ = true;
            wake_.notify_all();
        }
        if (thread_.joinable()) thread_.join();
        ::close(listenFd_);
    }

  private:
    void run() {
        while (!isStopping()) {
            pollfd p{listenFd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            serve(fd);
            ::close(fd);
        }
    }

    void serve(int fd) {
        std::string head;
        char buf[1024];
        while (head.find("\r\n\r\n") == std::string::npos && !isStopping()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            head.append(buf, static_cast<size_t>(n));
        }
        if (isStopping()) return;
        {
            std::lock_guard lock(mutex_);
            lastHead_ = head;
        }
        ++requests_;
        Reply reply = handler_(head);
        if (reply.hold) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return released_ || stopping_; });
            if (stopping_) return;
        }
        if (reply.hangUp) return;
        if (!reply.raw.empty()) {
            sendAll(fd, reply.raw);
            return;
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
        for (auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
        if (!reply.omitLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += reply.body;
        sendAll(fd, out);
    }

    static void sendAll(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client gave up (size limit, timeout): fine for a test
            sent += static_cast<size_t>(n);
        }
    }

    bool isStopping() const {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool released_ = false;
    std::atomic<int> requests_{0};
    std::string lastHead_;
};

}  // namespace bftest
