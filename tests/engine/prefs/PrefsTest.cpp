// [engine][prefs] Values, types, deletion, background commits and the store file's failures.
#include "engine/prefs/Prefs.h"
#include "engine/settings/Settings.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

#include <sqlite3.h>

#include "tests/engine/prefs/SqliteFile.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Unprivileged.h"

using engine::LogChannel;
using engine::Prefs;
using engine::PrefType;
using engine::PrefValue;

namespace {

// Exercises the key-value store through its public calls and through the file beneath it. The
// usual path is to write values, close the store by leaving a scope or calling reset(), then open
// the same path again and compare. Closing matters twice: it writes out pending changes, and it
// frees the file, which a second store is refused while the first is open. Several tests go around
// the store with a direct SQLite connection to lock the file, alter rows or read what was
// committed, and a log capture shows what was reported.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error, so a comparison with
    // non-empty bytes fails visibly.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before a store opens it.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Picks the setter from the alternative the variant holds; the pointers for the other types are
// null, so one setter at most runs.
void put(Prefs& prefs, const std::string& key, const PrefValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) prefs.setString(key, *text);
    if (auto* number = std::get_if<std::int32_t>(&value)) prefs.setInt(key, *number);
    if (auto* real = std::get_if<float>(&value)) prefs.setFloat(key, *real);
}

// Plain == is wrong twice here: NaN differs from itself, and -0.0 equals 0.0. Two NaNs therefore
// count as the same whatever their bits, and the sign bit tells the zeros apart.
bool sameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// Waits for the writer thread with a generous limit: this checks that a commit happens at all,
// not how fast (the benchmark measures that).
bool waitUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the deadline, so one that already holds returns at once
    // without sleeping.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class PrefsTest : public ::testing::Test {
  protected:
    std::filesystem::path file() const { return folder_ / "p.prefs.db"; }
    // Repeated calls within a test reach the same file, so the earlier store has to be closed
    // first unless the refusal itself is being tested.
    std::unique_ptr<Prefs> open(engine::PrefsOptions options = {}) { return Prefs::open(file(), options); }

    // As a fixture member it outlives the stores held as locals in a test body, so they close
    // while their folder still exists.
    prefstest::TempFolder folder_;
};

}  // namespace

TEST_F(PrefsTest, EveryKindOfValueComesBackFromTheFileWithItsType) {
    struct Case {
        std::string key;
        PrefValue value;
    };
    // The length is given because construction from a C string would stop at the NUL and keep only
    // "a".
    const std::string withNul("a\0b", 3);
    // These are values that a careless round trip loses: text with an inner NUL, a 1,048,576 byte
    // string, an empty key, a key that reads like SQL, and the ends of the integer range. SQLite
    // stores a NaN bound as a real as NULL, so that float cannot simply be written as a number and
    // read back.
    const std::vector<Case> cases = {
        {"text", std::string("gold")},
        {"empty text", std::string()},
        {"utf8", std::string("金币 ✓")},
        {"nul inside", withNul},
        {"large", std::string(1 << 20, 'x')},
        {"", std::string("empty key")},
        {"'; DROP TABLE prefs; --", std::string("quoted key")},
        {"zero", std::int32_t{0}},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"float", 0.1f},
        {"minus zero", -0.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"float max", FLT_MAX},
    };
    {
        auto prefs = open();
        for (auto& c : cases) put(*prefs, c.key, c.value);
        // Asserted so that a failed commit is reported here and not as a series of wrong values
        // below. The store then closes with the scope, and the values compared later come from the
        // file.
        ASSERT_TRUE(prefs->save());
    }
    auto prefs = open();
    EXPECT_EQ(prefs->size(), cases.size());
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(prefs->typeOf(c.key), engine::prefTypeOf(c.value));
        if (auto* text = std::get_if<std::string>(&c.value)) {
            // The defaults passed to the getters, "default" and 7, occur nowhere among the stored
            // values, so a lost entry cannot pass by returning its default.
            EXPECT_EQ(prefs->getString(c.key, "default"), *text);
        }
        if (auto* number = std::get_if<std::int32_t>(&c.value)) {
            EXPECT_EQ(prefs->getInt(c.key, 7), *number);
        }
        if (auto* real = std::get_if<float>(&c.value)) {
            float got = prefs->getFloat(c.key, 7.0f);
            EXPECT_TRUE(sameFloat(got, *real)) << got;
        }
    }
}

TEST_F(PrefsTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    auto prefs = open();
    prefs->setString("text", "12");
    prefs->setInt("int", 12);
    prefs->setFloat("float", 12.0f);
    struct Case {
        const char* key;
        PrefType readAs;
    };
    // Covers the six mismatched pairs of stored and requested type, then a missing key read as
    // each type. Even 12 read as a float or "12" read as an integer must give the default: nothing
    // is converted.
    const Case cases[] = {
        {"text", PrefType::Int},     {"text", PrefType::Float},  {"int", PrefType::Text},
        {"int", PrefType::Float},    {"float", PrefType::Text},  {"float", PrefType::Int},
        {"missing", PrefType::Text}, {"missing", PrefType::Int}, {"missing", PrefType::Float},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " read as " + std::to_string(static_cast<int>(c.readAs)));
        switch (c.readAs) {
            case PrefType::Text:
                EXPECT_EQ(prefs->getString(c.key, "fallback"), "fallback");
                break;
            case PrefType::Int:
                EXPECT_EQ(prefs->getInt(c.key, -5), -5);
                break;
            case PrefType::Float:
                EXPECT_EQ(prefs->getFloat(c.key, -5.5f), -5.5f);
                break;
        }
    }
    // The mismatched reads above must leave the stored entry in place.
    EXPECT_TRUE(prefs->hasKey("int"));
    EXPECT_FALSE(prefs->hasKey("missing"));
}

TEST_F(PrefsTest, TheLastWrittenTypeOwnsTheKeyAfterReopening) {
    {
        auto prefs = open();
        prefs->setInt("k", 3);
        ASSERT_TRUE(prefs->save());
        // Left unsaved on purpose. The integer is already a row in the file, so closing the store
        // has to replace both the value and the type of that row.
        prefs->setString("k", "three");
    }
    auto prefs = open();
    EXPECT_EQ(prefs->typeOf("k"), PrefType::Text);
    EXPECT_EQ(prefs->getString("k"), "three");
    EXPECT_EQ(prefs->getInt("k", -1), -1);
}

// Each script runs on a new store, which is closed without save() and opened again: what is left
// is what reached the file, including changes still pending when the store closed.
TEST_F(PrefsTest, ChangesAndDeletionsReachTheFileInOrder) {
    using Script = std::function<void(Prefs&)>;
    struct Case {
        const char* name;
        Script script;
        // The complete contents after reopening; the size is compared too, so a key that should
        // have been deleted is noticed.
        std::map<std::string, std::int32_t> expected;
    };
    const std::vector<Case> cases = {
        {"overwrite",
         [](Prefs& p) {
             p.setInt("a", 1);
             p.setInt("a", 2);
         },
         {{"a", 2}}},
        {"delete after save",
         [](Prefs& p) {
             p.setInt("a", 1);
             p.setInt("b", 2);
             // Commits first, so the deletion that follows must remove a row from the file and not
             // just cancel a pending change.
             p.save();
             p.deleteKey("a");
         },
         {{"b", 2}}},
        {"delete then set again",
         [](Prefs& p) {
             p.setInt("a", 1);
             p.deleteKey("a");
             p.setInt("a", 3);
         },
         {{"a", 3}}},
        {"delete all after save",
         [](Prefs& p) {
             p.setInt("a", 1);
             p.save();
             p.deleteAll();
         },
         {}},
        {"set after delete all",
         [](Prefs& p) {
             p.setInt("a", 1);
             p.save();
             p.setInt("b", 2);
             // Has to drop the committed "a" and the still pending "b" alike, while "c", set
             // afterwards, survives. Applying the changes in another order would lose "c" or bring
             // "b" back.
             p.deleteAll();
             p.setInt("c", 3);
         },
         {{"c", 3}}},
        {"delete of a missing key",
         [](Prefs& p) {
             p.setInt("a", 1);
             p.deleteKey("zz");
         },
         {{"a", 1}}},
    };
    int round = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file for each script, script0.db to script5.db, so nothing left by one case can
        // satisfy the next.
        auto path = folder_ / ("script" + std::to_string(round++) + ".db");
        {
            auto prefs = Prefs::open(path);
            c.script(*prefs);
        }
        auto prefs = Prefs::open(path);
        EXPECT_EQ(prefs->size(), c.expected.size());
        for (auto& [key, value] : c.expected) EXPECT_EQ(prefs->getInt(key, -1), value) << key;
    }
}

TEST_F(PrefsTest, ChangesAreCommittedWithoutSaveWhileTheStoreStaysOpen) {
    auto prefs = open({.commitDelay = std::chrono::milliseconds(5)});
    prefs->setString("building", "hp=40");
    // Waits on the store's own report before looking at the file; reading at once would race with
    // the writer thread.
    ASSERT_TRUE(waitUntil([&] { return prefs->allCommitted(); }));
    prefstest::SqliteFile disk(file());
    ASSERT_TRUE(disk.ok());
    EXPECT_EQ(disk.valueText("building"), "hp=40");
    // The journal mode is recorded in the database file, so this separate connection sees what the
    // store chose. Write-ahead logging also lets it read while the store remains open.
    EXPECT_EQ(disk.journalMode(), "wal");
}

TEST_F(PrefsTest, SaveReportsALockedFileAndKeepsTheChangesForLater) {
    // The short busy timeout makes save() give up after about 20 ms of waiting for the lock.
    auto prefs =
        open({.commitDelay = std::chrono::milliseconds(5), .busyTimeout = std::chrono::milliseconds(20)});
    prefstest::SqliteFile other(file());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait for the
    // first write. Until the COMMIT below the store cannot write.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    bftest::LogCapture log;
    prefs->setInt("gold", 10);
    EXPECT_FALSE(prefs->save());
    EXPECT_TRUE(log.contains(LogChannel::Error, file().string()));
    prefs->setInt("minerals", 5);  // made while the earlier change is still waiting
    ASSERT_TRUE(other.exec("COMMIT"));
    // One successful save must deliver both the change that failed earlier and the one added
    // since.
    EXPECT_TRUE(prefs->save());
    EXPECT_EQ(other.valueText("gold"), "10");
    EXPECT_EQ(other.valueText("minerals"), "5");
}

TEST_F(PrefsTest, AFailedBackgroundCommitIsLoggedFromTheFrameCall) {
    auto prefs =
        open({.commitDelay = std::chrono::milliseconds(1), .busyTimeout = std::chrono::milliseconds(1)});
    prefstest::SqliteFile other(file());
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    bftest::LogCapture log;
    prefs->setInt("gold", 10);
    double realTime = 1.0;
    // save() is not called while the lock is held, so the failure happens on the writer thread and
    // its message has to come out through onFrame(). Each poll passes a time 0.1 later, 1.1, then
    // 1.2 and so on, as successive frames would.
    EXPECT_TRUE(waitUntil([&] {
        prefs->onFrame(realTime += 0.1);
        return log.contains(LogChannel::Error, "could not store changes in " + file().string());
    }));
    ASSERT_TRUE(other.exec("COMMIT"));
    // The failed attempt must not have discarded the change: with the lock gone it is stored.
    EXPECT_TRUE(prefs->save());
    EXPECT_EQ(other.valueText("gold"), "10");
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first case is not a database at all. The second starts with the proper 16 byte SQLite
    // header, 15 characters and a NUL, so it fails only when the content after the header is read.
    // The explicit length keeps that NUL.
    const Case cases[] = {
        {"text file", std::string(600, 'z')},
        {"database header then junk", std::string("SQLite format 3\0", 16) + std::string(8192, '\x5a')},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so the files counted below belong to this case alone.
        prefstest::TempFolder folder;
        auto path = folder / "p.prefs.db";
        writeFile(path, c.bytes);
        bftest::LogCapture log;
        auto prefs = Prefs::open(path);
        EXPECT_TRUE(log.contains(LogChannel::Error, path.string()));
        EXPECT_TRUE(prefs->isPersistent());
        EXPECT_EQ(prefs->size(), 0u);
        prefs->setInt("gold", 1);
        EXPECT_TRUE(prefs->save());

        int kept = 0;
        for (auto& entry : std::filesystem::directory_iterator(folder.path())) {
            auto name = entry.path().filename().string();
            // A write-ahead log moved along with the database may carry the same prefix, and it
            // must not be counted as a second kept file.
            if (name.starts_with("p.prefs.db.broken-") && !name.ends_with("-wal")) {
                ++kept;
                // The damaged file must be kept byte for byte, so that its contents could still be
                // recovered.
                EXPECT_EQ(readFile(entry.path()), c.bytes);
            }
        }
        EXPECT_EQ(kept, 1);
    }
}

TEST_F(PrefsTest, AFileFromANewerBuildIsLeftUntouched) {
    {
        auto prefs = open();
        prefs->setInt("gold", 99);
    }
    {
        prefstest::SqliteFile disk(file());
        // user_version is an integer in the database header that SQLite leaves to the application.
        // The store reads it as its format version, and 9 is higher than the one it knows.
        ASSERT_TRUE(disk.exec("PRAGMA user_version=9"));
    }
    bftest::LogCapture log;
    auto prefs = open();
    EXPECT_TRUE(log.contains(LogChannel::Error, "newer"));
    EXPECT_FALSE(prefs->isPersistent());
    prefs->setInt("gold", 1);
    EXPECT_FALSE(prefs->save()) << "nothing was stored, so save must not report success";
    // Closed before the check, so that a write attempted on closing would also show up in the
    // file.
    prefs.reset();
    prefstest::SqliteFile disk(file());
    EXPECT_EQ(disk.valueText("gold"), "99");
}

TEST_F(PrefsTest, RowsOfAnUnknownShapeAreSkippedAndTheRestLoads) {
    {
        auto prefs = open();
        prefs->setInt("good", 1);
    }
    {
        prefstest::SqliteFile disk(file());
        // The columns are key, type number and value, and 2 marks an integer. The three rows fail
        // differently: an unknown type number, text under an integer type, and 5000000000, which
        // is above the 32-bit maximum of 2147483647.
        ASSERT_TRUE(disk.exec("INSERT INTO prefs VALUES('strange type', 7, 'x')"));
        ASSERT_TRUE(disk.exec("INSERT INTO prefs VALUES('int as text', 2, 'x')"));
        ASSERT_TRUE(disk.exec("INSERT INTO prefs VALUES('int too wide', 2, 5000000000)"));
    }
    bftest::LogCapture log;
    auto prefs = open();
    EXPECT_EQ(prefs->getInt("good"), 1);
    for (const char* key : {"strange type", "int as text", "int too wide"}) {
        EXPECT_FALSE(prefs->hasKey(key)) << key;
        // Each skipped row needs a warning with its own key; a single general message would not
        // pass.
        EXPECT_TRUE(log.contains(LogChannel::Warning, key)) << key;
    }
}

TEST_F(PrefsTest, AnUnusableFolderGivesAMemoryStoreWhoseSaveFails) {
    writeFile(folder_ / "plain-file", "x");
    bftest::LogCapture log;
    // A regular file stands where a parent folder is needed, so "sub" cannot be created, whatever
    // rights the test runs with.
    auto prefs = Prefs::openForPlayer(folder_ / "plain-file" / "sub", "p1");
    EXPECT_TRUE(log.contains(LogChannel::Error, "plain-file"));
    EXPECT_FALSE(prefs->isPersistent());
    prefs->setString("k", "v");
    EXPECT_EQ(prefs->getString("k"), "v");
    // Unlike a store opened in memory on purpose, this one was meant to be persistent, so save()
    // has to admit that nothing was kept.
    EXPECT_FALSE(prefs->save());
}

TEST_F(PrefsTest, PlayerNamesCannotLeadOutOfTheFolder) {
    struct Case {
        std::string player;
        bool valid;
    };
    // The accepted names use letters, digits, '_' and '-'. Lengths 64 and 65 sit on either side of
    // the limit. The last entry hides a NUL: as a C string it would be cut to "p" and pass for a
    // different player.
    const Case cases[] = {
        {"p1", true},
        {"Player_2-b", true},
        {std::string(64, 'a'), true},
        {"", false},
        {"..", false},
        {"../p1", false},
        {"a/b", false},
        {"a b", false},
        {std::string(65, 'a'), false},
        {std::string("p\0x", 3), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.player);
        EXPECT_EQ(Prefs::isValidPlayerName(c.player), c.valid);
        bftest::LogCapture log;
        auto prefs = Prefs::openForPlayer(folder_.path(), c.player);
        // A refused name still yields a store, under the shared default name. Each one closes at
        // the end of its iteration, so the next refused name can open that file again.
        auto expected = c.valid ? c.player + ".prefs.db" : std::string("default.prefs.db");
        EXPECT_EQ(prefs->path(), folder_ / expected);
        EXPECT_EQ(log.contains(LogChannel::Error, "refused the player name"), !c.valid);
    }
}

TEST_F(PrefsTest, OpeningTheInstanceAgainSeesWhatThePreviousOneHadPending) {
    // With a delay of an hour the background commit cannot be what stores the value; opening the
    // second instance has to write it out.
    auto& first = Prefs::openInstance(folder_.path(), "p1", {.commitDelay = std::chrono::hours(1)});
    first.setInt("level", 4);
    auto& second = Prefs::openInstance(folder_.path(), "p1");
    EXPECT_EQ(&second, &Prefs::instance());
    // The old instance must be closed before the new one loads, or this store would be refused the
    // file and miss the value. The reference first is not used after the replacement.
    EXPECT_EQ(second.getInt("level"), 4);
    // The instance is global and would otherwise outlive the temporary folder that holds its file.
    Prefs::install(nullptr);
    EXPECT_FALSE(Prefs::hasInstance());
}

TEST_F(PrefsTest, TheDefaultInstanceLivesInTheFolderFromTheEnvironmentOrTheSettings) {
    struct Case {
        const char* name;
        bool setVariable;
        std::string expectedFolder;
    };
    const Case cases[] = {
        {"the variable wins over the setting", true, "from-env"},
        {"the setting without the variable", false, "from-settings"},
    };
    const char* old = std::getenv("BLASTFIELD_DATA_DIR");
    // Copied because setenv and unsetenv may invalidate the pointer getenv returned. Afterwards
    // old only tells whether the variable was set, which an empty saved string could not.
    const std::string saved = old ? old : "";
    writeFile(folder_ / "settings.json", "{\"DataDir\": \"" + (folder_ / "from-settings").string() + "\"}");
    engine::Settings::install(engine::Settings::load(folder_ / "settings.json", {}));
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // instance() creates the default store on first use and then keeps it, so the second case
        // would see the first case's path without this.
        Prefs::install(nullptr);
        if (c.setVariable)
            setenv("BLASTFIELD_DATA_DIR", (folder_ / "from-env").c_str(), 1);
        else
            unsetenv("BLASTFIELD_DATA_DIR");
        EXPECT_EQ(Prefs::instance().path(), folder_ / c.expectedFolder / "default.prefs.db");
        EXPECT_TRUE(Prefs::instance().isPersistent());
    }
    // The instance, the settings and the environment belong to the whole process, so they are
    // reset here for the tests that follow. A variable that was not set before is removed again,
    // not left empty.
    Prefs::install(nullptr);
    engine::Settings::install(engine::Settings());
    if (old)
        setenv("BLASTFIELD_DATA_DIR", saved.c_str(), 1);
    else
        unsetenv("BLASTFIELD_DATA_DIR");
}

TEST(PrefsMemoryTest, AMemoryStoreKeepsValuesAndSaves) {
    auto prefs = Prefs::openInMemory();
    prefs->setFloat("f", 1.5f);
    prefs->deleteKey("f");
    prefs->setInt("i", 2);
    EXPECT_FALSE(prefs->hasKey("f"));
    EXPECT_EQ(prefs->getInt("i"), 2);
    // For a store opened in memory save() succeeds although nothing goes to a file, so
    // isPersistent() is what tells a caller whether values will survive.
    EXPECT_TRUE(prefs->save());
    EXPECT_FALSE(prefs->isPersistent());
}

TEST_F(PrefsTest, ASecondStoreOnTheSameFileIsRefusedUntilTheFirstCloses) {
    auto first = open();
    first->setInt("gold", 5);
    bftest::LogCapture log;
    auto second = open();
    EXPECT_TRUE(second->inUseElsewhere());
    EXPECT_FALSE(second->canSave());
    EXPECT_FALSE(second->saveProblem().empty());
    EXPECT_TRUE(log.contains(LogChannel::Error, "another game is using " + file().string()));
    // The refused store accepts the value in memory, but its save() must fail and its closing must
    // not write it over the first store's 5.
    second->setInt("gold", 1);
    EXPECT_FALSE(second->save());
    EXPECT_TRUE(first->save());
    EXPECT_TRUE(first->canSave());
    // Closed while the first is still open, so giving up the refused store must not disturb the
    // one that holds the file.
    second.reset();
    first.reset();
    auto again = open();
    EXPECT_FALSE(again->inUseElsewhere());
    EXPECT_TRUE(again->canSave());
    EXPECT_EQ(again->getInt("gold"), 5);
}

TEST_F(PrefsTest, ATableOfAnotherShapeCountsAsDamage) {
    {
        sqlite3* disk = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &disk), SQLITE_OK);
        // The file is a valid database with a table of the expected name, so only a check of its
        // columns can reject it.
        EXPECT_EQ(
            sqlite3_exec(disk,
                         "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES('gold', 'x')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        // Closed before the store opens the file, so that this connection cannot get in the way of
        // moving it.
        sqlite3_close(disk);
    }
    bftest::LogCapture log;
    auto prefs = open();
    EXPECT_TRUE(log.contains(LogChannel::Error, "wrong shape"));
    EXPECT_TRUE(prefs->canSave());
    EXPECT_FALSE(prefs->movedAsideTo().empty());
    EXPECT_TRUE(std::filesystem::exists(prefs->movedAsideTo()));
    prefs->setInt("gold", 3);
    EXPECT_TRUE(prefs->save());
    prefs.reset();
    // The previous store was closed just above, so this reads the replacement file from disk and
    // shows that it loads normally.
    EXPECT_EQ(open()->getInt("gold"), 3);
}

// The child runs without root's rights, so the permission bits hold (see Unprivileged.h).
TEST_F(PrefsTest, AStoreThatMayNotBeWrittenIsToldAtOpenAndStillRead) {
    namespace fs = std::filesystem;
    // The two cases block writing in different ways. In the second the file itself is writable,
    // but SQLite cannot create its journal or write-ahead log beside it in a folder without write
    // permission.
    struct Case {
        const char* name;
        fs::perms file, folder;
    } cases[] = {
        {"write-protected file", fs::perms(0444), fs::perms::all},
        {"read-only folder", fs::perms(0666), fs::perms(0555)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefstest::TempFolder folder;
        fs::path path = folder / "p.prefs.db";
        {
            auto prefs = Prefs::open(path);
            prefs->setInt("gold", 77);
        }
        fs::permissions(path, c.file);
        fs::permissions(folder.path(), c.folder);
        std::string before = readFile(path);
        // The checks return a number instead of using test macros, because a failure recorded in
        // the child process would not reach this one. The values 1 to 4 name the check that
        // failed, and 0 means that all of them held.
        int failed = bftest::RunUnprivileged([&] {
            auto prefs = Prefs::open(path);
            if (prefs->canSave() || prefs->isPersistent()) return 1;
            if (prefs->saveProblem().empty()) return 2;
            if (prefs->getInt("gold") != 77) return 3;
            prefs->setInt("gold", 1);
            if (prefs->save()) return 4;
            return 0;
        });
        EXPECT_EQ(failed, 0);
        // Gives the folder its write permission back, without which the temporary folder's
        // contents could not be deleted.
        fs::permissions(folder.path(), fs::perms::all);
        EXPECT_EQ(readFile(path), before);
    }
}
