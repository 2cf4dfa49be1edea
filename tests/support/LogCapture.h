/*
 * Keeps log entries for tests to read whole, by channel or by substring.
 */
#pragma once
// Captures engine log lines for the lifetime of the object.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace bftest {

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    // The registered listener holds this object's address, and a copy's destructor would remove
    // the same id again.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<engine::LogEntry>& entries() const { return entries_; }
    std::vector<std::string> lines(engine::LogChannel channel) const;
    bool contains(engine::LogChannel channel, const std::string& text) const;
    void clear() { entries_.clear(); }

  private:
    std::vector<engine::LogEntry> entries_;
    engine::LogListenerId id_;
    bool wasPrinting_;
};

}  // namespace bftest
