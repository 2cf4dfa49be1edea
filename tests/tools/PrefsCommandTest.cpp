// [tools][prefs] Looking into a player's store from outside the game: keys, values with records
// decoded, and an export that an import puts back exactly.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "framework/serialize/SerializeUtil.h"
#include "tests/tools/ToolRunner.h"

using BaseFramework::SerializeUtil;
using tooltest::RunTool;
using tooltest::TempFolder;

namespace {

// A store like the game leaves it: two records, a level flag, a float and a plain text.
void MakeStore(const std::filesystem::path& folder, const std::string& player = "default") {
    // Covers the three kinds of value: text, int and float. Records are stored as text too, so the
    // tool must tell them from a plain text such as "note" by their content.
    auto prefs = engine::Prefs::openForPlayer(folder, player);
    UserInfo user;
    user.Gold = BigInt("1234567890123");
    user.prefsKey = "PVID_UserInfo";
    CounterInfo counter;
    counter.guideStep = 4;
    counter.prefsKey = "PVID_CounterInfo";
    prefs->setString("PVID_UserInfo", SerializeUtil::SerializeToString(user));
    prefs->setString("PVID_CounterInfo", SerializeUtil::SerializeToString(counter));
    prefs->setInt("PVID_1", 1);
    prefs->setFloat("volume", 0.25f);
    prefs->setString("note", "hello, world");
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper: the
    // calling test goes on.
    ASSERT_TRUE(prefs->save());
}

// Points the tool at the test's own folder. The option goes last, so callers write just the
// command and its arguments.
std::vector<std::string> Args(std::initializer_list<std::string> args, const TempFolder& data) {
    std::vector<std::string> out(args);
    out.push_back("--data-dir");
    out.push_back(data.path().string());
    return out;
}

}  // namespace

TEST(PrefsCommand, ListShowsKeysTypesAndRecordClasses) {
    TempFolder data;
    MakeStore(data.path());
    auto result = RunTool(Args({"prefs", "list"}, data));
    ASSERT_EQ(result.status, 0) << result.err;
    // Keys come in byte order: digits before capitals, so PVID_1 precedes PVID_CounterInfo, and
    // capitals before small letters, so "note" and "volume" follow.
    EXPECT_EQ(result.out,
              "PVID_1\tint\n"
              "PVID_CounterInfo\ttext\trecord CounterInfo\n"
              "PVID_UserInfo\ttext\trecord UserInfo\n"
              "note\ttext\n"
              "volume\tfloat\n");
    // Options may come before the command as well.
    auto first = RunTool({"prefs", "--data-dir", data.path().string(), "list"});
    EXPECT_EQ(first.out, result.out);
}

TEST(PrefsCommand, GetAndDumpShowRecordsDecoded) {
    TempFolder data;
    MakeStore(data.path());
    auto user = RunTool(Args({"prefs", "get", "PVID_UserInfo"}, data));
    ASSERT_EQ(user.status, 0) << user.err;
    auto picture = nlohmann::json::parse(user.out);
    EXPECT_EQ(picture["$class"], "UserInfo");
    // The digits are a text in the picture, not a JSON number, so a reader that uses doubles
    // cannot round them.
    EXPECT_EQ(picture["Gold"]["value"], "1234567890123");
    // A plain text is printed bare, without JSON quotes; in the dump below the same value is a
    // JSON string.
    EXPECT_EQ(RunTool(Args({"prefs", "get", "note"}, data)).out, "hello, world\n");
    EXPECT_EQ(RunTool(Args({"prefs", "get", "PVID_1"}, data)).out, "1\n");

    auto all = nlohmann::json::parse(RunTool(Args({"prefs", "dump"}, data)).out);
    EXPECT_EQ(all["PVID_CounterInfo"]["guideStep"], 4);
    // 0.25 is exact in binary, so float, JSON text and double agree without a tolerance.
    EXPECT_EQ(all["volume"], 0.25);
    EXPECT_EQ(all["note"], "hello, world");

    auto missing = RunTool(Args({"prefs", "get", "nope"}, data));
    // An absent key gives 1, which scripts can tell from bad input (2) and bad usage (64).
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no key 'nope'"), std::string::npos);
}

TEST(PrefsCommand, ExportThenImportGivesTheSameValues) {
    TempFolder data, other, files;
    MakeStore(data.path());
    std::string file = (files / "export.json").string();
    ASSERT_EQ(RunTool(Args({"prefs", "export", file}, data)).status, 0);
    auto exported = nlohmann::json::parse(tooltest::ReadFile(file));
    // The type is written beside the value because a JSON number alone does not say whether it was
    // an int or a float.
    EXPECT_EQ(exported["values"]["PVID_1"]["type"], "int");
    EXPECT_EQ(exported["values"]["volume"]["type"], "float");

    // Another folder and another player name, so the values cannot come from the first store by
    // accident.
    auto imported = RunTool({"prefs", "import", file, "--data-dir", other.path().string(), "--player", "p2"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    auto a = engine::Prefs::openForPlayer(data.path(), "default");
    auto b = engine::Prefs::openForPlayer(other.path(), "p2");
    // Equal sizes rule out extra keys; the checks below then cover the five that MakeStore wrote.
    // Records are compared as stored text, not decoded, so even a different encoding of equal data
    // would fail.
    EXPECT_EQ(b->size(), a->size());
    for (const char* key : {"PVID_UserInfo", "PVID_CounterInfo", "note"})
        EXPECT_EQ(b->getString(key), a->getString(key)) << key;
    EXPECT_EQ(b->getInt("PVID_1"), 1);
    EXPECT_EQ(b->typeOf("volume"), engine::PrefType::Float);
    EXPECT_EQ(b->getFloat("volume"), 0.25f);
}

TEST(PrefsCommand, BadImportsChangeNothing) {
    TempFolder data, files;
    MakeStore(data.path());
    // The numbers sit just past a limit: 4294967296 is 2^32 and would wrap to 0 in 32 bits,
    // 18446744073709551615 is 2^64 - 1 and would become -1 as int64, 1e39 exceeds the largest
    // float (about 3.4e38) and 1e400 the largest double (about 1.8e308).
    struct Case {
        const char* what;
        std::string json;
    } cases[] = {
        {"not JSON", "{"},
        {"another format", R"({"format": "other", "values": {}})"},
        {"a value of the wrong type",
         R"({"format": "blastfield-prefs", "values": {"note": {"type": "int", "value": "x"}}})"},
        {"an int out of range",
         R"({"format": "blastfield-prefs", "values": {"PVID_1": {"type": "int", "value": 4294967296}}})"},
        {"an int past int64",
         R"({"format": "blastfield-prefs", "values": {"PVID_1": {"type": "int", "value": 18446744073709551615}}})"},
        {"a float out of range",
         R"({"format": "blastfield-prefs", "values": {"volume": {"type": "float", "value": 1e39}}})"},
        {"a format that is no text", R"({"format": 5, "values": {}})"},
        {"a number past a double",
         R"({"format": "blastfield-prefs", "values": {"PVID_1": {"type": "float", "value": 1e400}}})"},
        {"a good value before a bad one",
         R"({"format": "blastfield-prefs", "values": {"note": {"type": "text", "value": "changed"}, "x": {"type": "blob", "value": 1}}})"},
    };
    for (const auto& c : cases) {
        std::string file = (files / "bad.json").string();
        tooltest::WriteFile(file, c.json);
        auto result = RunTool(Args({"prefs", "import", file}, data));
        EXPECT_EQ(result.status, 2) << c.what << result.err;
        auto prefs = engine::Prefs::openForPlayer(data.path(), "default");
        // In the last case "note" has a good new value before the bad entry. It must still read
        // "hello, world", so an import has to check every entry before it stores the first.
        EXPECT_EQ(prefs->getString("note"), "hello, world") << c.what;
        EXPECT_EQ(prefs->getInt("PVID_1"), 1) << c.what;
    }
}

TEST(PrefsCommand, MissingStoresAndBadPlayersAreReported) {
    TempFolder data;
    auto none = RunTool(Args({"prefs", "list"}, data));
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no store at"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));  // looking creates nothing
    // As part of a path "../x" would lead out of the data folder. The folder is still empty here,
    // so 64 rather than 1 shows that the name is refused before a store is looked for.
    auto badPlayer = RunTool(Args({"prefs", "list", "--player", "../x"}, data));
    EXPECT_EQ(badPlayer.status, 64);
    auto badCommand = RunTool(Args({"prefs", "drop"}, data));
    // Likewise 64 although no store exists: the unknown command counts first.
    EXPECT_EQ(badCommand.status, 64);
}
