/*
 * Turns each message into an entry and passes it to write, which prints it to standard error if
 * output is on, then calls the listeners in the order they were added. A mutex guards the listener
 * list and id counter, while the print switch is atomic and needs no lock. Listeners run on the
 * logging thread, so a slow one holds up its caller.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <typeinfo>

#include <utility>
#include <vector>
#include "engine/core/TypeName.h"

namespace engine::log {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<LogListenerId, LogListener>> listeners;
    LogListenerId nextId = 1;
    std::atomic<bool> output{true};
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

std::string_view channelName(LogChannel channel) {
    switch (channel) {
        case LogChannel::Info:
            return "info";
        case LogChannel::Warning:
            return "warning";
        case LogChannel::Error:
            return "error";
        case LogChannel::Exception:
            return "exception";
    }
    return "?";
}

void write(LogEntry entry) {
    auto& s = state();
    // A listener removed after this copy is taken still hears the current entry; one added
    // meanwhile first hears the next.
    std::vector<LogListener> listeners;
    {
        std::lock_guard lock(s.mutex);
        listeners.reserve(s.listeners.size());
        for (auto& [id, fn] : s.listeners) listeners.push_back(fn);
    }
    if (s.output.load()) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(channelName(entry.channel).size()),
                     channelName(entry.channel).data(), entry.message.c_str());
    }
    // Called outside the lock so that a listener may log or unsubscribe.
    for (auto& fn : listeners) fn(entry);
}

void info(std::string_view message, const Object* context) {
    write({LogChannel::Info, std::string(message), {}, context});
}
void warning(std::string_view message, const Object* context) {
    write({LogChannel::Warning, std::string(message), {}, context});
}
void error(std::string_view message, const Object* context) {
    write({LogChannel::Error, std::string(message), {}, context});
}
void exception(const std::exception& e, const Object* context) {
    // Through a reference to a polymorphic class, typeid gives the dynamic type, so a derived
    // exception is named as itself.
    std::string text = typeName(typeid(e));
    text += ": ";
    text += e.what();
    write({LogChannel::Exception, std::move(text), {}, context});
}
void exception(std::string_view what, const Object* context) {
    write({LogChannel::Exception, std::string(what), {}, context});
}

void setOutputEnabled(bool enabled) {
    state().output.store(enabled);
}
bool outputEnabled() {
    return state().output.load();
}

LogListenerId addListener(LogListener listener) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused, so a stale id cannot remove a newer listener.
    LogListenerId id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void removeListener(LogListenerId id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine::log
