#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <string_view>

namespace engine {
namespace {

// Bumped when the table layout changes; a newer file is refused rather than misread.
constexpr int kFormatVersion = 1;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL) WITHOUT ROWID";

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// SQLite turns a NaN into NULL, so a float NaN is kept as this text instead.
constexpr const char* kNaNText = "NaN";

// Resets a statement on every exit path, so a failed step never leaves it holding a lock.
struct StatementReset {
    sqlite3_stmt* stmt;
    ~StatementReset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

int queryInt(sqlite3* db, const char* sql, int fallback) {
    sqlite3_stmt* stmt = nullptr;
    int result = fallback;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        result = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return result;
}

std::string queryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (text) result = text;
    }
    sqlite3_finalize(stmt);
    return result;
}

bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const std::filesystem::path& file, int busyTimeoutMs,
                                                   OpenError& error) {
    sqlite3* raw = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
    if (rc != SQLITE_OK) {
        error.message = db->lastError("open");
        error.damaged = isDamage(rc);
        return nullptr;
    }
    if (!db->configure(busyTimeoutMs, error)) return nullptr;
    return db;
}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    // Closing the last connection checkpoints the WAL back into the main file.
    sqlite3_close(db_);
}

bool PrefsDatabase::configure(int busyTimeoutMs, OpenError& error) {
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    auto fail = [&](std::string message) {
        error.message = std::move(message);
        error.damaged = isDamage(sqlite3_errcode(db_));
        return false;
    };
    {
        // Reading the journal mode is also the first read of the file, so a file that is not a
        // database fails here with a clear code.
        std::string mode = queryText(db_, "PRAGMA journal_mode=WAL");
        if (mode != "wal")
            return fail(mode.empty() ? lastError("set WAL mode") : "cannot use WAL mode, got " + mode);
        std::string check = queryText(db_, "PRAGMA quick_check");
        if (check != "ok") {
            if (check.empty()) return fail(lastError("check"));
            error.message = "damaged store: " + check;
            error.damaged = true;
            return false;
        }
    }
    std::string message;
    if (!exec("PRAGMA synchronous=FULL", message)) return fail(message);
    int version = queryInt(db_, "PRAGMA user_version", -1);
    if (version < 0) return fail(lastError("read the format version"));
    // A newer build's file is left alone, not treated as damage.
    if (version > kFormatVersion)
        return fail("store format " + std::to_string(version) + " is newer than this build understands");
    if (!exec(kSchema, message)) return fail(message);
    if (version == 0 && !exec("PRAGMA user_version=1", message)) return fail(message);
    if (!prepare(kUpsert, upsert_, message) || !prepare("DELETE FROM prefs WHERE key = ?1", remove_, message))
        return fail(message);
    return true;
}

bool PrefsDatabase::exec(const char* sql, std::string& error) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = lastError(sql);
    return false;
}

bool PrefsDatabase::prepare(const char* sql, sqlite3_stmt*& stmt, std::string& error) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK) return true;
    error = lastError("prepare");
    return false;
}

std::string PrefsDatabase::lastError(const char* what) const {
    std::string text = what;
    text += ": ";
    text += db_ ? sqlite3_errmsg(db_) : "out of memory";
    return text;
}

bool PrefsDatabase::loadAll(Contents& out, std::vector<std::string>& skipped, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        error = lastError("read");
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        int type = sqlite3_column_int(stmt, 1);
        int stored = sqlite3_column_type(stmt, 2);
        if (type == static_cast<int>(PrefType::Text) && stored == SQLITE_TEXT) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            out.insert_or_assign(std::move(key),
                                 std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2))));
        } else if (type == static_cast<int>(PrefType::Int) && stored == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v < INT32_MIN || v > INT32_MAX) {
                skipped.push_back(std::move(key));
                continue;
            }
            out.insert_or_assign(std::move(key), static_cast<std::int32_t>(v));
        } else if (type == static_cast<int>(PrefType::Float) && stored == SQLITE_FLOAT) {
            out.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
        } else if (type == static_cast<int>(PrefType::Float) && stored == SQLITE_TEXT &&
                   std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))) ==
                       kNaNText) {
            out.insert_or_assign(std::move(key), std::nanf(""));
        } else {
            skipped.push_back(std::move(key));
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        error = lastError("read");
        return false;
    }
    return true;
}

bool PrefsDatabase::commit(const PrefsBatch& batch, std::string& error) {
    if (batch.empty()) return true;
    // IMMEDIATE takes the write lock up front, so a busy file fails before anything is written.
    if (!exec("BEGIN IMMEDIATE", error)) return false;
    if (!writeChanges(batch, error) || !exec("COMMIT", error)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

bool PrefsDatabase::writeChanges(const PrefsBatch& batch, std::string& error) {
    if (batch.clearAll && !exec("DELETE FROM prefs", error)) return false;
    for (const auto& [key, change] : batch.changes) {
        if (!writeOne(key, change ? &*change : nullptr, error)) return false;
    }
    return true;
}

bool PrefsDatabase::writeOne(const std::string& key, const PrefValue* value, std::string& error) {
    sqlite3_stmt* stmt = value ? upsert_ : remove_;
    StatementReset reset{stmt};
    // Keys and values are bound, never spliced into the SQL text.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(prefTypeOf(*value)));
        if (auto* text = std::get_if<std::string>(value))
            sqlite3_bind_text(stmt, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        else if (auto* number = std::get_if<std::int32_t>(value))
            sqlite3_bind_int(stmt, 3, *number);
        else if (float f = std::get<float>(*value); std::isnan(f))
            sqlite3_bind_text(stmt, 3, kNaNText, -1, SQLITE_STATIC);
        else
            sqlite3_bind_double(stmt, 3, static_cast<double>(f));
    }
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    error = lastError("write");
    return false;
}

}  // namespace engine
