#include "framework/core/Log.h"

#include <charconv>

namespace BaseFramework {

LogLevel Log::logLevel = LogLevel::Verbose;

std::string Log::Format(std::string_view msg, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(msg.size() + 16);
    for (size_t i = 0; i < msg.size(); ++i) {
        char c = msg[i];
        if (c == '{' && i + 1 < msg.size() && msg[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < msg.size() && msg[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t close = msg.find('}', i + 1);
        if (close == std::string_view::npos) {
            out.append(msg.substr(i));
            break;
        }
        std::string_view inner = msg.substr(i + 1, close - i - 1);
        size_t index = 0;
        auto [end, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), index);
        if (ec != std::errc() || end != inner.data() + inner.size() || index >= args.size()) {
            out.append(msg.substr(i, close - i + 1));
        } else {
            out += args[index];
        }
        i = close;
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view msg,
                const std::vector<std::string>* args) {
    if (logLevel > level) return;
    std::string line = "[";
    line += tag;
    line += "] ";
    line += args ? Format(msg, *args) : std::string(msg);
    switch (level) {
        case LogLevel::Warn:
            engine::log::warning(line);
            break;
        case LogLevel::Error:
        case LogLevel::Assert:
            engine::log::error(line);
            break;
        default:
            engine::log::info(line);
            break;
    }
}

void Log::E(const std::exception& e, const engine::Object* obj) {
    if (logLevel > LogLevel::Error) return;
    engine::log::exception(e, obj);
}

}  // namespace BaseFramework
