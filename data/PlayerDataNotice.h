#pragma once
// What the player must be told about the saved game, since the running game prints no log: that
// progress cannot be saved (the store cannot be written, is used by another game, or a save
// failed), or that a damaged record or store file was kept aside and started afresh.
//
// The data layer raises each notice once per process (a second failure of the same kind says
// nothing new) and writes one log line for it. Records are loaded before any screen exists, so
// notices raised before a handler is installed wait and are handed over, in order, when it is:
//
//     PlayerDataNotices::SetHandler([](const PlayerDataNotice& n) { /* message box or toast */ });
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

struct PlayerDataNotice {
    enum class Kind {
        CannotSave,     // nothing the player does from now on will be kept
        RecordDamaged,  // one record could not be read; it started afresh, its old text is kept
        StoreDamaged,   // the whole store file could not be read; it was kept aside, a new one began
    };

    Kind kind = Kind::CannotSave;
    std::string subject;  // the record's key or the store file; for logs and support, not for show
    std::string message;  // one sentence to show the player
};

class PlayerDataNotices {
  public:
    using Handler = std::function<void(const PlayerDataNotice&)>;

    // Installs the handler (null removes it) and hands it every notice waiting for one.
    static void SetHandler(Handler handler);
    // Raises a notice unless one of the same kind and subject was raised before; CannotSave is
    // raised once whatever the subject.
    static void Raise(PlayerDataNotice::Kind kind, std::string subject, std::string message);
    // Notices raised and not yet handed to a handler.
    static const std::vector<PlayerDataNotice>& Pending();
    // Forgets the handler, the waiting notices and which were raised (tests).
    static void Reset();
};
