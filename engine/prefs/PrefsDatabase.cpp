#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <string_view>
#include <vector>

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

namespace {

// A file: URI for the path, with the characters a URI gives a meaning escaped.
std::string fileUri(const std::filesystem::path& file, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + query;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::openReadOnly(const std::filesystem::path& file,
                                                           int busyTimeoutMs, OpenError& error) {
    auto attempt = [&](const std::string& name, int extraFlags) -> std::unique_ptr<PrefsDatabase> {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | extraFlags,
                                 nullptr);
        std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
        if (rc != SQLITE_OK) {
            error.message = db->lastError("open");
            error.damaged = isDamage(rc);
            return nullptr;
        }
        sqlite3_busy_timeout(raw, busyTimeoutMs);
        std::string columns;
        // The first read: a file that is not a database fails here.
        if (!db->hasExpectedShape(columns)) {
            error.message = columns.empty() ? db->lastError("read")
                                            : "the prefs table has the wrong shape (" + columns + ")";
            error.damaged = !columns.empty() || isDamage(sqlite3_errcode(raw));
            return nullptr;
        }
        return db;
    };
    if (auto db = attempt(file.string(), 0)) return db;
    if (error.damaged) return nullptr;
    // Reading a WAL store needs its shared-memory file, which a read-only folder cannot hold.
    // With no journal left beside it the main file is the whole store, and can be read as a
    // file that nobody changes.
    std::filesystem::path wal = file;
    wal += "-wal";
    std::error_code ec;
    if (std::filesystem::exists(wal, ec)) return nullptr;
    return attempt(fileUri(file, "?immutable=1"), SQLITE_OPEN_URI);
}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    // Closing the last connection checkpoints the WAL back into the main file.
    sqlite3_close(db_);
}

bool PrefsDatabase::readOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

// The columns of the prefs table, in order, must be ours; a table made by something else is not
// a store we can write (every statement would fail) and counts as damage. `columns` lists what
// was found; it stays empty when the file could not be read at all.
bool PrefsDatabase::hasExpectedShape(std::string& columns) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs')", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return false;
    std::vector<std::string> names;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        names.emplace_back(name ? name : "");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
    if (names == std::vector<std::string>{"key", "type", "value"}) return true;
    for (const auto& name : names) columns += (columns.empty() ? "" : ", ") + name;
    if (columns.empty()) columns = "no table";
    return false;
}

bool PrefsDatabase::configure(int busyTimeoutMs, OpenError& error) {
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    auto fail = [&](std::string message) {
        error.message = std::move(message);
        error.damaged = isDamage(sqlite3_errcode(db_));
        return false;
    };
    auto failReadOnly = [&] {
        error.message = "the store file cannot be written (write-protected or on a read-only disk)";
        error.readOnly = true;
        return false;
    };
    // SQLite falls back to reading when the file cannot be opened for writing, and says so only
    // when a commit fails; ask now.
    if (readOnly()) return failReadOnly();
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
    if (version > kFormatVersion) {
        error.newer = true;
        return fail("store format " + std::to_string(version) + " is newer than this build understands");
    }
    if (readOnly()) return failReadOnly();
    if (!exec(kSchema, message)) return fail(message);
    std::string columns;
    if (!hasExpectedShape(columns)) {
        if (columns.empty()) return fail(lastError("read the table"));
        error.message = "the prefs table has the wrong shape (" + columns + ")";
        error.damaged = true;
        return false;
    }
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
