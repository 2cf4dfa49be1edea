#pragma once
// The report of one run (--report FILE): what the player reached, as JSON, for tests and for
// anyone who scripts the game. Built from the live records and the world after the last frame;
// the levels come from the stored building records, so a level counts whether it is built or not.

#include <string>

#include <nlohmann/json.hpp>

namespace RunReport {

nlohmann::json Build();
// Writes Build() to `path` (through a temporary file, so a reader never sees half a report);
// false and a message in `error` when it cannot.
bool Write(const std::string& path, std::string& error);

}  // namespace RunReport
