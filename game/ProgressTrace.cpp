/*
 * Writes the player's progress to a file as JSON lines. Start opens the file and hands its
 * descriptor to the engine's one ProgressTrace system; at each end of frame that system builds the
 * record, compares its text with the last one and writes a line when it differs or the interval
 * has passed. The descriptor is also the on/off switch: below zero, nothing is written.
 */
#include "game/ProgressTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "data/CounterInfo.h"
#include "data/PlayerDataInfo.h"
#include "data/UserInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/RunReport.h"

bool ProgressTrace::Start(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write the progress trace " + path + ": " + std::strerror(errno);
        return false;
    }
    ProgressTrace* trace = engine::Engine::instance().ensureSystem<ProgressTrace>();
    // A second Start moves the trace to the new file. The new file is opened first, so a failed
    // open leaves a running trace as it was.
    if (trace->fd_ >= 0) ::close(trace->fd_);
    trace->fd_ = fd;
    return true;
}

ProgressTrace::~ProgressTrace() {
    if (fd_ >= 0) ::close(fd_);
}

void ProgressTrace::onEndOfFrame() {
    // Only what the game has loaded itself: asking for a record here would load it early.
    if (fd_ < 0 || !PlayerDataInfo<UserInfo>::isLoaded() || !PlayerDataInfo<CounterInfo>::isLoaded()) return;
    nlohmann::json line = RunReport::Progress();
    std::string state = line.dump();
    const double now = engine::Time::time();
    // The compared text holds no clock values; they are added further down, as they would make
    // every frame look changed. An unchanged state written at 2.00 is skipped at 2.05 and written
    // again at 2.12.
    if (wroteAny_ && state == lastState_ && now - lastTime_ < kInterval) return;
    lastState_ = std::move(state);
    lastTime_ = now;
    wroteAny_ = true;
    line["gameTime"] = now;
    line["wall"] = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::string text = line.dump() + "\n";
    // One write per line: a kill leaves whole lines (and at worst a last one cut short).
    const char* at = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop moves on by n. An interrupted call is
        // retried; other failures close the file and end the trace.
        ssize_t n = ::write(fd_, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            engine::log::error(std::string("the progress trace stopped: ") + std::strerror(errno));
            ::close(fd_);
            fd_ = -1;
            return;
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
}
