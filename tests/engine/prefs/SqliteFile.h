#pragma once
// A second, plain connection to a store file, so tests see what really reached the disk rather
// than what the store keeps in memory.

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace prefstest {

class SqliteFile {
  public:
    explicit SqliteFile(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~SqliteFile() { sqlite3_close(db_); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool ok() const { return db_ != nullptr; }
    bool exec(const std::string& sql) {
        return db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The stored value of a key as text (numbers in SQLite's own text form), or nothing.
    std::optional<std::string> valueText(const std::string& key) {
        std::optional<std::string> result;
        sqlite3_stmt* stmt = nullptr;
        if (!db_ || sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) !=
                        SQLITE_OK)
            return result;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        return result;
    }

    std::string journalMode() {
        std::string mode;
        sqlite3_stmt* stmt = nullptr;
        if (db_ && sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return mode;
    }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace prefstest
