/*
 * Gathers log entries through a listener that lives as long as the object, with normal output
 * switched off meanwhile.
 */
#include "tests/support/LogCapture.h"

namespace bftest {

LogCapture::LogCapture() : wasPrinting_(engine::log::outputEnabled()) {
    engine::log::setOutputEnabled(false);
    id_ = engine::log::addListener([this](const engine::LogEntry& e) {
        engine::LogEntry copy = e;
        // Kept entries may be read after the context object is gone, so the pointer is dropped.
        copy.context = nullptr;
        entries_.push_back(std::move(copy));
    });
}

LogCapture::~LogCapture() {
    engine::log::removeListener(id_);
    // Restores the earlier state, so an inner capture leaves an outer one silent.
    engine::log::setOutputEnabled(wasPrinting_);
}

std::vector<std::string> LogCapture::lines(engine::LogChannel channel) const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.channel == channel) out.push_back(e.message);
    return out;
}

bool LogCapture::contains(engine::LogChannel channel, const std::string& text) const {
    for (auto& e : entries_)
        if (e.channel == channel && e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace bftest
