/*
 * One State, built on first use, serves every call. Raise drops repeats, logs the notice, then
 * calls the handler or queues the notice; SetHandler empties that queue.
 */
#include "data/PlayerDataNotice.h"

#include <set>
#include <utility>

#include "framework/core/Log.h"

namespace {

struct State {
    PlayerDataNotices::Handler handler;
    std::vector<PlayerDataNotice> pending;
    std::set<std::pair<int, std::string>> raised;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void PlayerDataNotices::SetHandler(Handler handler) {
    State& s = state();
    s.handler = std::move(handler);
    // Removing the handler leaves the queue as it is, for the next one.
    if (!s.handler) return;
    // The handler may raise or install again; hand over a copy.
    std::vector<PlayerDataNotice> waiting = std::exchange(s.pending, {});
    for (const auto& notice : waiting) s.handler(notice);
}

void PlayerDataNotices::Raise(PlayerDataNotice::Kind kind, std::string subject, std::string message) {
    State& s = state();
    // CannotSave leaves the subject out of the key, so failures on two different files share one
    // key and the second is dropped.
    std::string once = kind == PlayerDataNotice::Kind::CannotSave ? std::string() : subject;
    if (!s.raised.emplace(static_cast<int>(kind), once).second) return;
    BaseFramework::Log::W("PlayerData", "told the player: {0} ({1})", message, subject);
    PlayerDataNotice notice{kind, std::move(subject), std::move(message)};
    if (s.handler) {
        // Called through a copy, since the handler may call SetHandler and replace the function
        // that is still running.
        Handler handler = s.handler;
        handler(notice);
        return;
    }
    s.pending.push_back(std::move(notice));
}

const std::vector<PlayerDataNotice>& PlayerDataNotices::Pending() {
    return state().pending;
}

void PlayerDataNotices::Reset() {
    state() = State{};
}
