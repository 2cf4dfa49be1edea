#pragma once
// The engine log: four channels (information, warning, error, exception), one switch for printing
// and a listener hook. Listeners hear every line whether or not printing is on, so tests can
// capture lines and a crash reporter can forward errors while a shipped game prints nothing.
// Safe to call from any thread.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogChannel { Info, Warning, Error, Exception };

struct LogEntry {
    LogChannel channel = LogChannel::Info;
    std::string message;
    std::string stackTrace;           // empty unless the caller had one
    const Object* context = nullptr;  // valid only during the listener call
};

using LogListener = std::function<void(const LogEntry&)>;
using LogListenerId = std::uint64_t;

namespace log {

void info(std::string_view message, const Object* context = nullptr);
void warning(std::string_view message, const Object* context = nullptr);
void error(std::string_view message, const Object* context = nullptr);
// An error object caught by the caller; the message names its type and text.
void exception(const std::exception& e, const Object* context = nullptr);
void exception(std::string_view what, const Object* context = nullptr);
void write(LogEntry entry);

// Printing to standard error; on by default.
void setOutputEnabled(bool enabled);
bool outputEnabled();

LogListenerId addListener(LogListener listener);
void removeListener(LogListenerId id);

std::string_view channelName(LogChannel channel);

}  // namespace log
}  // namespace engine
