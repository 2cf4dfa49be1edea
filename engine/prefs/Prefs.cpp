/*
 * Keeps preferences in a map that answers the reads, and passes each real change on to a
 * PrefsWriter that stores it. Opening takes the lock, loads the file, retries once with a new file
 * if the old one was damaged, and otherwise falls back to a store without a writer. That missing
 * writer, together with canSave_, decides what save() reports. The process-wide store lives in
 * installed(), and replacing it destroys the old store first.
 */
#include "engine/prefs/Prefs.h"

#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/PrefsWriter.h"
#include "engine/settings/Settings.h"
#include "engine/settings/UserFolders.h"

namespace engine {
namespace {

constexpr double kErrorLogInterval = 5.0;
constexpr std::size_t kMaxPlayerName = 64;

void logError(const std::string& message) {
    log::error("[Prefs] " + message);
}

// Keeps a damaged file (and its journal) for a person to look at, out of the way of the new one.
bool moveAside(const std::filesystem::path& file, std::string& movedTo) {
    namespace fs = std::filesystem;
    const auto stamp = std::to_string(std::time(nullptr));
    fs::path target = file;
    target += ".broken-" + stamp;
    std::error_code ec;
    fs::rename(file, target, ec);
    // The damaged file is still in place here, so the caller must not start a new one over it.
    if (ec) return false;
    fs::path wal = file;
    wal += "-wal";
    fs::path walTarget = target;
    walTarget += "-wal";
    // SQLite looks for the journal under the database's name plus "-wal", so it has to follow the
    // new name to stay readable with it. The result is ignored because there may be no journal.
    fs::rename(wal, walTarget, ec);
    fs::path shm = file;
    shm += "-shm";
    // SQLite rebuilds this index from the journal, so it need not be kept, but a stale one must
    // not stay beside the new database.
    fs::remove(shm, ec);
    movedTo = target.string();
    return true;
}

struct Opened {
    std::unique_ptr<PrefsDatabase> db;
    PrefsDatabase::Contents contents;
};

// Opens and reads the whole file. A file that is damaged, or whose table cannot be read, counts
// as damaged; a locked file or a folder without rights does not.
std::optional<Opened> openAndLoad(const std::filesystem::path& file, const PrefsOptions& options,
                                  PrefsDatabase::OpenError& error) {
    Opened opened;
    opened.db = PrefsDatabase::open(file, static_cast<int>(options.busyTimeout.count()), error);
    if (!opened.db) return std::nullopt;
    std::vector<std::string> skipped;
    // The file opened but its contents could not be read, which also counts as damage. Returning
    // destroys the database object, so it is gone before the caller renames the file.
    if (!opened.db->loadAll(opened.contents, skipped, error.message)) {
        error.damaged = true;
        return std::nullopt;
    }
    // Values of unknown type do not fail the load; they are just absent from memory.
    for (auto& key : skipped)
        log::warning("[Prefs] skipped a value of an unknown type under \"" + key + "\"");
    return opened;
}

std::unique_ptr<Prefs>& installed() {
    // The log's state is made first so that it outlives this one at exit: a store still
    // installed then commits and may log from its destructor.
    log::outputEnabled();
    static std::unique_ptr<Prefs> prefs;
    return prefs;
}

}  // namespace

// opening

Prefs::Prefs(std::filesystem::path path, bool persistent, bool canSave, std::unique_ptr<PrefsWriter> writer)
    : path_(std::move(path)), persistent_(persistent), canSave_(canSave), writer_(std::move(writer)) {}

Prefs::~Prefs() {
    // Flushed here while the path and the log can still be used; the forced call below then
    // reports the writer's own errors regardless of the time limit.
    if (writer_ && !writer_->flush()) logError("could not store the last changes in " + path_.string());
    logErrors(0.0, true);
}

// Returns a store in every case, never null; callers learn of trouble from canSave() and
// saveProblem(). The lock comes before any access to the file, so a second copy of the game cannot
// move aside a file that the first is using.
std::unique_ptr<Prefs> Prefs::open(const std::filesystem::path& file, PrefsOptions options) {
    PrefsLock lock;
    std::string lockError;
    if (lock.acquire(file, lockError) == PrefsLock::Result::HeldElsewhere) {
        logError("refused the store: " + lockError + "; this session's changes will not be kept");
        auto prefs = unsaved(file, "the saved game is in use by another copy of the game");
        prefs->inUseElsewhere_ = true;
        return prefs;
    }
    // A lock that cannot be made (a read-only folder) is no reason to refuse: the store itself
    // then fails to open for writing and says why.
    PrefsDatabase::OpenError error;
    std::string movedTo;
    auto opened = openAndLoad(file, options, error);
    if (!opened && error.damaged) {
        if (moveAside(file, movedTo)) {
            logError("store " + file.string() + " was unreadable (" + error.message + "); kept it as " +
                     movedTo + " and started a new one");
            // Cleared so that a failure of the second attempt is judged by its own cause and not
            // by the damage already dealt with.
            error = {};
            opened = openAndLoad(file, options, error);
        }
    }
    if (!opened) {
        logError("cannot open the store " + file.string() + " (" + error.message +
                 "); this session's changes will not be kept");
        auto prefs = unsaved(file, error.readOnly ? "the saved game cannot be written"
                                                  : "the saved game cannot be opened: " + error.message);
        // Kept even when the new start failed, so the player can still be told where the old file
        // went.
        prefs->movedAsideTo_ = movedTo;
        // Show the player what was stored even though nothing can be added to it.
        if (!error.damaged && !error.newer) {
            PrefsDatabase::OpenError readError;
            if (auto db = PrefsDatabase::openReadOnly(file, static_cast<int>(options.busyTimeout.count()),
                                                      readError)) {
                std::vector<std::string> skipped;
                std::string loadError;
                // A load that fails halfway may have filled part of the map; it is emptied so the
                // player sees all the readable values or none.
                if (!db->loadAll(prefs->values_, skipped, loadError)) prefs->values_.clear();
            }
        }
        return prefs;
    }
    // The writer takes over the database, while the loaded contents stay in opened until they are
    // moved into the store below.
    auto writer = std::make_unique<PrefsWriter>(std::move(opened->db), options.commitDelay);
    std::unique_ptr<Prefs> prefs(new Prefs(file, true, true, std::move(writer)));
    prefs->values_ = std::move(opened->contents);
    prefs->movedAsideTo_ = movedTo;
    // The store holds the lock from here on. On the earlier returns it stays in the local variable
    // and ends with this call.
    prefs->lock_ = std::move(lock);
    return prefs;
}

// Starts from an in-memory store and turns canSave_ off. With no writer, changes still work for
// the session, but save() returns false.
std::unique_ptr<Prefs> Prefs::unsaved(const std::filesystem::path& file, std::string problem) {
    auto prefs = openInMemory();
    prefs->path_ = file;
    prefs->canSave_ = false;
    prefs->saveProblem_ = std::move(problem);
    return prefs;
}

std::unique_ptr<Prefs> Prefs::openForPlayer(const std::filesystem::path& folder, std::string_view player,
                                            PrefsOptions options) {
    if (!isValidPlayerName(player)) {
        logError("refused the player name \"" + std::string(player) + "\"; using \"" +
                 std::string(kDefaultPlayer) + "\"");
        player = kDefaultPlayer;
    }
    std::string error;
    if (folder.empty()) error = "no data folder (HOME is not set)";
    // The folder is only created when one was named; a failure leaves its reason in error for the
    // message below.
    if (error.empty() && ensureFolder(folder, error))
        return open(folder / (std::string(player) + ".prefs.db"), options);
    logError("cannot use the data folder: " + error + "; this session's changes will not be kept");
    return unsaved({}, "the folder for saved games cannot be used: " + error);
}

std::unique_ptr<Prefs> Prefs::openInMemory() {
    // Not persistent yet able to save: with no writer, save() returns canSave_, so it succeeds
    // without storing anything.
    return std::unique_ptr<Prefs>(new Prefs({}, false, true, nullptr));
}

bool Prefs::isValidPlayerName(std::string_view player) {
    if (player.empty() || player.size() > kMaxPlayerName) return false;
    for (char c : player) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

// reads

bool Prefs::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<PrefType> Prefs::typeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return prefTypeOf(it->second);
}

// Returns a copy, so the text stays valid when the key is later changed or deleted.
std::string Prefs::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

std::int32_t Prefs::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* number = std::get_if<std::int32_t>(&it->second);
    return number ? *number : defaultValue;
}

float Prefs::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* number = std::get_if<float>(&it->second);
    return number ? *number : defaultValue;
}

// changes

void Prefs::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}
void Prefs::setInt(std::string_view key, std::int32_t value) {
    put(key, value);
}
void Prefs::setFloat(std::string_view key, float value) {
    put(key, value);
}

// Variants are equal only if type and value both match, so writing int 1 over float 1.0 is a
// change and switches the key's type. A NaN never equals itself and is passed on every time.
void Prefs::put(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Rewriting the same value is common (a record saved with no change) and costs nothing.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        it = values_.emplace(std::string(key), std::move(value)).first;
    }
    // Runs only for a new key or a changed value, after memory holds it, so a getter sees the
    // change at once whatever becomes of the commit.
    if (writer_) writer_->set(it->first, it->second);
}

void Prefs::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // The writer is told first because it->first is gone once the entry is erased.
    if (writer_) writer_->erase(it->first);
    values_.erase(it);
}

void Prefs::deleteAll() {
    values_.clear();
    // Sent even when the map was already empty, since the file may hold values that the load
    // skipped.
    if (writer_) writer_->eraseAll();
}

bool Prefs::save() {
    if (!writer_) return canSave_;
    bool ok = writer_->flush();
    // Forced, so the reason for a failed save is logged now and not held back by the time limit.
    if (!ok) logErrors(0.0, true);
    return ok;
}

bool Prefs::allCommitted() const {
    return !writer_ || writer_->idle();
}

void Prefs::onFrame(double realTime) {
    logErrors(realTime, false);
}

// Each call empties the writer's error list into a running count and keeps only the latest text.
// Say a line is logged at 12.0: failures at 13, 15 and 16 are only counted, and the first frame at
// or after 17.0 logs one line ending in "(3 failed attempts)".
void Prefs::logErrors(double realTime, bool force) {
    if (!writer_) return;
    auto errors = writer_->takeErrors();
    if (!errors.empty()) lastError_ = errors.back();
    unloggedErrors_ += errors.size();
    // Tests the count and not the new errors, so failures held back earlier are still logged on a
    // later frame without new ones.
    if (unloggedErrors_ == 0) return;
    // A broken disk fails every retry; one line every few seconds says enough.
    if (!force && realTime < nextErrorLogAt_) return;
    nextErrorLogAt_ = realTime + kErrorLogInterval;
    std::string message = "could not store changes in " + path_.string();
    message += ": " + lastError_;
    if (unloggedErrors_ > 1) message += " (" + std::to_string(unloggedErrors_) + " failed attempts)";
    unloggedErrors_ = 0;
    logError(message);
}

// process-wide store

Prefs& Prefs::instance() {
    // A reference to the holder itself, so the assignment below installs the store for later
    // callers.
    auto& prefs = installed();
    if (!prefs) {
        auto folder = resolveDataFolder({}, Settings::instance().getString(Settings::kDataDirKey));
        prefs = openForPlayer(folder, kDefaultPlayer);
    }
    return *prefs;
}

bool Prefs::hasInstance() {
    return installed() != nullptr;
}

Prefs& Prefs::openInstance(const std::filesystem::path& folder, std::string_view player,
                           PrefsOptions options) {
    installed().reset();
    // openForPlayer() gives at worst an unsaved store and never null, so the dereference below
    // holds. The returned reference lasts until the next openInstance() or install().
    installed() = openForPlayer(folder, player, options);
    return *installed();
}

void Prefs::install(std::unique_ptr<Prefs> prefs) {
    // The old store commits in its destructor here, before the new one takes its place; meanwhile
    // hasInstance() is already false.
    installed().reset();
    installed() = std::move(prefs);
}

}  // namespace engine
