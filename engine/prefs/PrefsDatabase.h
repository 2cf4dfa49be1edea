#pragma once
// The SQLite file behind a preference store: one table of (key, type, value) rows in WAL mode.
// A batch of changes is written in one transaction, so a killed process leaves either the whole
// batch or none of it; synchronous=FULL makes a finished commit survive a power cut too.
// Not thread-safe: the store's writer thread is its only user once the store is open.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PrefsBatch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
  public:
    using Contents = std::map<std::string, PrefValue, std::less<>>;

    struct OpenError {
        std::string message;
        // The file is not a database, fails its check or has a table of another shape (not:
        // locked, no rights).
        bool damaged = false;
        // The file can be read but not written (write-protected, or on a read-only disk).
        bool readOnly = false;
        // The file comes from a newer build; it is left alone and not read.
        bool newer = false;
    };

    // Opens or creates the file. Returns null and fills `error` when the file cannot be opened, is
    // not a sound store, or cannot be written: SQLite would open a write-protected file read-only
    // and let every later commit fail.
    static std::unique_ptr<PrefsDatabase> open(const std::filesystem::path& file, int busyTimeoutMs,
                                               OpenError& error);
    // Opens an existing file for reading only: nothing is created, changed or moved, so it works on
    // a store that may not be written and beside a game that has it open.
    static std::unique_ptr<PrefsDatabase> openReadOnly(const std::filesystem::path& file, int busyTimeoutMs,
                                                       OpenError& error);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Every row; rows of an unknown type or with a value of the wrong kind are skipped and named
    // in `skipped`.
    bool loadAll(Contents& out, std::vector<std::string>& skipped, std::string& error);
    bool commit(const PrefsBatch& batch, std::string& error);

  private:
    explicit PrefsDatabase(sqlite3* db) : db_(db) {}
    bool configure(int busyTimeoutMs, OpenError& error);
    bool readOnly() const;
    bool hasExpectedShape(std::string& columns) const;
    bool exec(const char* sql, std::string& error);
    bool prepare(const char* sql, sqlite3_stmt*& stmt, std::string& error);
    bool writeChanges(const PrefsBatch& batch, std::string& error);
    bool writeOne(const std::string& key, const PrefValue* value, std::string& error);
    std::string lastError(const char* what) const;

    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace engine
