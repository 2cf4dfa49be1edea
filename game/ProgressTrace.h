#pragma once
// --progress FILE: one JSON line of what the player holds (gold, minerals, bomb level, tutorial
// step) with the game time and the monotonic clock's time in seconds, whenever it changed and at
// least every tenth of a second of game time. Each line is one write straight to the file at the
// end of the frame, before the frame's save, so a run that is killed leaves every moment it
// reached: scripts compare them with what the store kept.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/System.h"

class ProgressTrace : public engine::System {
  public:
    static constexpr double kInterval = 0.1;

    // Starts the trace into `path` (emptied first); false and a message when it cannot be written.
    // Install it before the records' own end-of-frame save, so that a line is never behind it.
    static bool Start(const std::string& path, std::string& error);

    ProgressTrace() = default;
    ProgressTrace(const ProgressTrace&) = delete;
    ProgressTrace& operator=(const ProgressTrace&) = delete;
    ~ProgressTrace() override;

    void onEndOfFrame() override;

  private:
    int fd_ = -1;
    std::string lastState_;
    double lastTime_ = 0.0;
    bool wroteAny_ = false;
};
