#pragma once
// The preference store: text, int and float values under text keys, one SQLite file per player.
//
// Reads come from memory. Every change is handed to a writer thread that commits it within a
// quarter of a second (the commit delay), so a frame that writes many values never waits for the
// disk; save() commits at once and waits. A killed process loses at most the changes of the last
// moments, never half a value: each commit is one SQLite transaction in WAL mode.
//
// Types: a key holds one type at a time, the one last written. A getter of another type answers
// with its default, as if the key were missing (getString on an int key gives the default, not
// the number as text); hasKey() is true whatever the type. Floats are 32 bits, ints 32 bits.
//
// All calls belong to the main thread. The game reaches its store through instance(); the app
// opens the player's store at start-up with openInstance(resolveDataFolder(--data-dir option,
// settings' "DataDir")), calls onFrame() every frame and install(nullptr) when it quits. Tests
// open their own store on a temporary folder. Two stores open on one file in one process would
// each keep their own view in memory: don't.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PrefsLock.h"

namespace engine {

class PrefsWriter;

struct PrefsOptions {
    // How long the first change of a batch waits for company before it is committed.
    std::chrono::milliseconds commitDelay{250};
    // How long a commit waits for another process that holds the file's write lock.
    std::chrono::milliseconds busyTimeout{2000};
};

class Prefs {
  public:
    static constexpr std::string_view kDefaultPlayer = "default";

    // Opens (or creates) the store file. A file that is damaged (not a database, failing its
    // check, or with a table of another shape) is moved aside (renamed "<name>.broken-<time>")
    // and a fresh one is started. When the file cannot be written (write-protected, a read-only
    // folder), is used by another game (see PrefsLock.h), or even the fresh start fails, the store
    // lives in memory only, holding what the file had if it could be read; it says so in the log
    // and in saveProblem(), and save() reports false.
    static std::unique_ptr<Prefs> open(const std::filesystem::path& file, PrefsOptions options = {});
    // The player's store "<player>.prefs.db" in the folder, which is created if missing. Player
    // names are letters, digits, '-' and '_' (up to 64), so a name can never point elsewhere.
    static std::unique_ptr<Prefs> openForPlayer(const std::filesystem::path& folder, std::string_view player,
                                                PrefsOptions options = {});
    // A store that keeps nothing beyond the process; save() succeeds.
    static std::unique_ptr<Prefs> openInMemory();

    static bool isValidPlayerName(std::string_view player);

    ~Prefs();  // commits what is still pending
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // reads
    bool hasKey(std::string_view key) const;
    std::optional<PrefType> typeOf(std::string_view key) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::size_t size() const { return values_.size(); }

    // changes
    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Commits every change made so far and waits for it; false when it could not be stored.
    bool save();
    // True once every change made so far is on disk (or the store is in memory).
    bool allCommitted() const;
    // Called once per frame with the real time in seconds: logs the writer's failures on the
    // main thread, at most one line every few seconds.
    void onFrame(double realTime);

    const std::filesystem::path& path() const { return path_; }
    bool isPersistent() const { return persistent_; }
    // Whether changes can be kept at all; when not, saveProblem() says why, in words a player can
    // be shown.
    bool canSave() const { return canSave_; }
    const std::string& saveProblem() const { return saveProblem_; }
    // Another game holds this store (the second one must not run on it).
    bool inUseElsewhere() const { return inUseElsewhere_; }
    // Where a damaged file was moved at open, or empty.
    const std::string& movedAsideTo() const { return movedAsideTo_; }

    // process-wide store
    // The installed store; the first call without one opens the default player's store in the
    // data folder from the environment and the installed settings (see UserFolders.h).
    static Prefs& instance();
    // Whether a store is installed, for the frame loop, which must not open one by asking.
    static bool hasInstance();
    // Closes the process-wide store, then opens the player's store as the new one. Closing first
    // matters when both use one file: the new store must read what the old one still had pending.
    static Prefs& openInstance(const std::filesystem::path& folder, std::string_view player = kDefaultPlayer,
                               PrefsOptions options = {});
    // Replaces the process-wide store with one already open (the old one commits and closes);
    // null uninstalls it.
    static void install(std::unique_ptr<Prefs> prefs);

  private:
    Prefs(std::filesystem::path path, bool persistent, bool canSave, std::unique_ptr<PrefsWriter> writer);
    void put(std::string_view key, PrefValue value);
    void logErrors(double realTime, bool force);

    using Values = std::map<std::string, PrefValue, std::less<>>;
    static std::unique_ptr<Prefs> unsaved(const std::filesystem::path& file, std::string problem);

    Values values_;
    std::filesystem::path path_;
    std::string saveProblem_;
    std::string movedAsideTo_;
    bool inUseElsewhere_ = false;
    PrefsLock lock_;  // released after the writer's last commit (declared before writer_)
    bool persistent_;
    bool canSave_;
    std::unique_ptr<PrefsWriter> writer_;
    double nextErrorLogAt_ = 0.0;
    std::size_t unloggedErrors_ = 0;
    std::string lastError_;
};

}  // namespace engine
