// Streams cross between our codec and Mono's BinaryFormatter in both directions. Mono is an
// independent implementation of the format, so agreement here is the proof that our streams are
// the ones .NET writes and reads. These tests fail (never skip) when Mono is missing.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/serialize/NrbfJson.h"
#include "framework/serialize/NrbfSerializer.h"
#include "tests/framework/serialize/MonoFixture.h"
#include "tests/framework/serialize/SampleRecords.h"

using namespace BaseFramework;
using namespace nrbftest;

namespace {

// Binary mode keeps the bytes untranslated. A file that cannot be opened yields an empty vector
// rather than an exception, so a caller that needs data has to check for emptiness.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is flushed and closed when it goes out of scope, so the file is complete before the
// caller starts Mono on it.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives each test its own Mono runner and the two directions of exchange. Streams pass through
// scratch files that the helpers delete as soon as the run is over and the bytes or the printed
// output are in memory.
class MonoInterop : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running and marks the test failed, which
    // is how a missing Mono is reported.
    void SetUp() override { ASSERT_TRUE(mono.ready()) << mono.error(); }

    // Mono writes one of its shapes; we get the bytes.
    std::vector<uint8_t> MonoWrites(const std::string& shape) {
        auto file = mono.Scratch(shape + ".bin");
        ProcessResult run = mono.Run({"write", shape, file.string()});
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
        // function returns bytes. After a failed run the caller therefore still goes on, with
        // whatever the file held.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        auto bytes = ReadBytes(file);
        std::filesystem::remove(file);
        return bytes;
    }

    // Mono reads a stream of ours and prints its fields.
    ProcessResult MonoReads(const std::string& shape, const std::vector<uint8_t>& bytes) {
        // The suffix keeps this file apart from the one MonoWrites uses for the same shape.
        auto file = mono.Scratch(shape + "-ours.bin");
        WriteBytes(file, bytes);
        // The result is handed back unjudged; the caller must check exitCode before it trusts the
        // printed fields.
        ProcessResult run = mono.Run({"read", shape, file.string(), std::string(kNrbfLibraryName)});
        std::filesystem::remove(file);
        return run;
    }

    MonoFixture mono;
};

TEST_F(MonoInterop, WeReadEveryFieldOfMonosRecord) {
    auto bytes = MonoWrites("record");
    ASSERT_FALSE(bytes.empty());
    std::optional<SampleRecord> read = NrbfDeserialize<SampleRecord>(bytes);
    ASSERT_TRUE(read);
    // The fixture has to hold the same values that Mono's "record" shape writes, so a change on
    // one side needs the same change on the other. Fields are compared one by one so that a
    // failure names the field that differs.
    SampleRecord want = FixtureRecord();
    EXPECT_EQ(read->count, want.count);
    EXPECT_EQ(read->ratio, want.ratio);
    EXPECT_EQ(read->flag, want.flag);
    EXPECT_EQ(read->name, want.name);
    EXPECT_EQ(read->total, want.total);
    EXPECT_EQ(read->when, want.when);
    EXPECT_EQ(read->gold, want.gold);
    EXPECT_EQ(read->pos, want.pos);
    EXPECT_EQ(read->hall, want.hall);
    EXPECT_EQ(read->rot, want.rot);
    EXPECT_EQ(read->kinds, want.kinds);
    EXPECT_EQ(read->counts, want.counts);
    EXPECT_EQ(read->note, want.note);
    // Mono also writes the inherited field as "PlayerDataInfo+prefsKey" and "PlayerDataInfo`1+prefsKey".
    EXPECT_EQ(read->prefsKey, want.prefsKey);
}

// Runs the base description first, so the shared members are matched as usual, then asks for one
// that the stream does not have.
struct WithExtra : SampleRecord {
    int32_t extra = 99;  // not in Mono's class
    template <class M>
    void Describe(M& m) {
        SampleRecord::Describe(m);
        m("extra", extra);
    }
};

TEST_F(MonoInterop, WeReadMonosNullsAndEmptiesWhileAbsentMembersKeepDefaults) {
    auto bytes = MonoWrites("defaults");
    NrbfDocument document = NrbfReader::Read(bytes);
    WithExtra read;
    // These three start with values that are not their defaults. Otherwise a reader that skipped
    // null members would pass unnoticed, since the fields would already look empty.
    read.name = "old";
    read.kinds = std::vector<int32_t>{1};
    read.note = SampleNote{"old", 1};
    NrbfReadContext context;
    // Reads into an existing object, where NrbfDeserialize would return a new one. That is what
    // lets the test tell a member present as null, which overwrites "old", from an absent one,
    // which leaves extra at 99.
    NrbfReadClassRecord(document.root(), read, context);
    EXPECT_EQ(read.count, 1);
    EXPECT_EQ(read.name, "");  // a null string
    EXPECT_EQ(read.gold, (BigInt{"", false, true}));
    EXPECT_EQ(read.kinds, std::nullopt);
    ASSERT_TRUE(read.counts);  // an empty dictionary: no KeyValuePairs member at all
    EXPECT_TRUE(read.counts->empty());
    EXPECT_EQ(read.note, std::nullopt);
    EXPECT_EQ(read.when, NrbfDateTime{});
    EXPECT_EQ(read.extra, 99);
}

TEST_F(MonoInterop, NullTextStaysNullBothWays) {
    std::optional<SampleDevice> read = NrbfDeserialize<SampleDevice>(MonoWrites("device"));
    ASSERT_TRUE(read);
    // This text type keeps null and "" apart, while the std::string name of the record above turns
    // null into "".
    EXPECT_TRUE(read->android_id.isNull());
    EXPECT_FALSE(read->idfa.isNull());
    EXPECT_EQ(read->idfa, "");
    EXPECT_EQ(read->udid, "3f2504e0-4f89-41d3-9a0c-0305e82c3301");

    // Sends on the very object that was read, so the null has to survive our reader and our writer
    // in turn.
    ProcessResult run = MonoReads("device", NrbfSerialize(*read));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto fields = ParseFields(run.out);
    // Mono's side prints null bare and strings in quotes, so null, "" and a string spelling null
    // cannot be confused.
    EXPECT_EQ(fields["android_id"], "null");
    EXPECT_EQ(fields["idfa"], "\"\"");
    EXPECT_EQ(fields["udid"], "\"3f2504e0-4f89-41d3-9a0c-0305e82c3301\"");
    EXPECT_EQ(fields["prefsKey"], "\"PVID_SampleDevice\"");
}

TEST_F(MonoInterop, WeReadMonosTables) {
    // The number is the row count expected for the shape, from which FixtureTable rebuilds the
    // same rows for comparison.
    for (auto [shape, rows] : {std::pair{"table", 3}, std::pair{"table-large", 600}}) {
        SCOPED_TRACE(shape);
        auto table = NrbfDeserialize<std::vector<SampleBean>>(MonoWrites(shape));
        ASSERT_TRUE(table);
        EXPECT_EQ(*table, FixtureTable(rows));
    }
}

TEST_F(MonoInterop, MonoReadsOurRecordAsItReadsItsOwn) {
    // What Mono prints for its own stream is the reference, so the test need not know how every
    // field is formatted. The file goes from Mono to Mono without passing through our code.
    auto own = mono.Scratch("own.bin");
    ASSERT_EQ(mono.Run({"write", "record", own.string()}).exitCode, 0);
    ProcessResult expected = mono.Run({"read", "record", own.string(), std::string(kNrbfLibraryName)});
    // Removed before the assertion, which would leave the test and the file behind on failure.
    std::filesystem::remove(own);
    ASSERT_EQ(expected.exitCode, 0) << expected.err;

    ProcessResult ours = MonoReads("record", NrbfSerialize(FixtureRecord()));
    ASSERT_EQ(ours.exitCode, 0) << ours.err;
    EXPECT_EQ(ours.out, expected.out);
    auto fields = ParseFields(ours.out);
    // Equal outputs could still both lack a field, so a few values are also checked literally.
    EXPECT_EQ(fields["count"], "-123456");
    EXPECT_EQ(fields["when.ticks"], "638448479981234567");
    EXPECT_EQ(fields["counts"], "3:5,0:0,7:-9");
    EXPECT_EQ(fields["prefsKey"], "\"PVID_SampleRecord\"");
}

TEST_F(MonoInterop, MonoReadsOurNullsAndEmpties) {
    SampleRecord record;
    // A set isNull is a flag stored inside a value type that is still written in full, so Mono
    // prints the whole struct, such as "True,0,0,0". A null note is a missing object and prints as
    // null.
    record.gold.isNull = true;
    record.hall.isNull = true;
    record.counts.emplace();
    record.kinds.emplace();
    ProcessResult run = MonoReads("record", NrbfSerialize(record));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto fields = ParseFields(run.out);
    EXPECT_EQ(fields["count"], "1");
    EXPECT_EQ(fields["name"], "\"\"");
    EXPECT_EQ(fields["gold"], "\"\",False,True");
    EXPECT_EQ(fields["hall"], "True,0,0,0");
    EXPECT_EQ(fields["kinds"], "");
    EXPECT_EQ(fields["counts"], "");
    EXPECT_EQ(fields["note"], "null");
    EXPECT_EQ(fields["when.ticks"], "0");

    // The same record with its two empty collections now absent: the printed text must change from
    // nothing to null, which proves that the stream tells the two apart.
    record.kinds.reset();
    record.counts.reset();
    run = MonoReads("record", NrbfSerialize(record));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    fields = ParseFields(run.out);
    EXPECT_EQ(fields["kinds"], "null");
    EXPECT_EQ(fields["counts"], "null");
}

TEST_F(MonoInterop, MonoReadsOurTables) {
    // List capacity goes 0, 4, 8 and so on doubling: 0 rows need no slots, 1 and 3 leave some of
    // the four unused, 4 fills them exactly, and 600 lies many steps further.
    for (int rows : {0, 1, 3, 4, 600}) {
        SCOPED_TRACE(rows);
        ProcessResult run = MonoReads("table", NrbfSerialize(FixtureTable(rows)));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto fields = ParseFields(run.out);
        EXPECT_EQ(fields["rows"], std::to_string(rows));
        // "row#2" is the row with ID 2, the third one, so shorter tables have none. Its values
        // follow the row index: (2 + 1) * 10 = 30, 2 * 100 = 200 and 2 * 1.25 = 2.5.
        if (rows >= 3) {
            EXPECT_EQ(fields["row"], "0,\"10\",\"0\",0");
            EXPECT_EQ(fields["row#2"], "2,\"30\",\"200\",2.5");
        }
    }
}

TEST_F(MonoInterop, JsonDumpOfMonosRecordKeepsStreamOrder) {
    NrbfDocument document = NrbfReader::Read(MonoWrites("record"));
    nlohmann::ordered_json json = NrbfToJson(document);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.begin().key(), "$class");
    EXPECT_EQ(json["$class"], "SampleRecord");
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    // Unlike the typed read, which takes only described members, the dump must keep each one,
    // including the two extra spellings of the inherited key that Mono appends.
    std::vector<std::string> expected = {"$class",
                                         "count",
                                         "ratio",
                                         "flag",
                                         "name",
                                         "total",
                                         "when",
                                         "gold",
                                         "pos",
                                         "hall",
                                         "rot",
                                         "kinds",
                                         "counts",
                                         "note",
                                         "prefsKey",
                                         "PlayerDataInfo`1+prefsKey",
                                         "PlayerDataInfo+prefsKey"};
    EXPECT_EQ(keys, expected);
    // nlohmann turns a braced list into an object when each element is a pair starting with a
    // string, and into an array otherwise; this line relies on the first rule and the next on the
    // second.
    EXPECT_EQ(json["when"], (nlohmann::ordered_json{{"$ticks", 638448479981234567}, {"$kind", 1}}));
    EXPECT_EQ(json["kinds"], (nlohmann::ordered_json{3, 0, 7, -1, 2147483647}));
    EXPECT_EQ(json["counts"].dump(), R"({"$map":[[3,5],[0,0],[7,-9]]})");
    EXPECT_EQ(json["gold"].dump(),
              R"({"$class":"BigInt","value":"98765432109876543210","isNegative":true,"isNull":false})");
    EXPECT_EQ(json["note"].dump(), R"({"$class":"SampleNote","text":"shared","n":42})");
    EXPECT_EQ(json["PlayerDataInfo+prefsKey"], "PVID_SampleRecord");
}

}  // namespace
