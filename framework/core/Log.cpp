/*
 * Filters messages by one shared threshold, builds the tagged text and hands it to the matching
 * engine channel.
 */
#include "framework/core/Log.h"

#include "framework/core/CompositeFormat.h"

namespace BaseFramework {

LogLevel Log::logLevel = LogLevel::Verbose;

std::string Log::Format(std::string_view msg, const std::vector<std::string>& args) {
    return CompositeFormat::FormatLenient(msg, args);
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view msg,
                const std::vector<std::string>* args) {
    // Tested before formatting, so a dropped line is never built: at Warn (5), Info (4) is dropped
    // and Error (6) passes.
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
    // Exceptions count as Error, so just a threshold of Assert silences them.
    if (logLevel > LogLevel::Error) return;
    engine::log::exception(e, obj);
}

}  // namespace BaseFramework
