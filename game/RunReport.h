#pragma once
// The report of one run (--report FILE): what the player reached, as JSON, for tests and for
// anyone who scripts the game. Built from the live records and the world after the last frame;
// the levels come from the stored building records, so a level counts whether it is built or not.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace RunReport {

// Starts counting what reaches the log's exception channel (a callback that threw), for the
// report's "exceptions" and "exceptionMessages" (the first few); call it at start-up.
void CountExceptions();
// What it has counted so far, and the first few messages.
int64_t ExceptionCount();
std::vector<std::string> ExceptionMessages();

nlohmann::json Build();
// The part of it a player earns and keeps: gold, minerals, bomb level and tutorial step.
nlohmann::json Progress();
// Writes Build() to `path` (through a temporary file, so a reader never sees half a report);
// false and a message in `error` when it cannot.
bool Write(const std::string& path, std::string& error);

}  // namespace RunReport
