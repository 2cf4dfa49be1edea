// [tools][tables] Baking the sources gives the codec's stream of the rows, --check tells stale
// files apart, bad sources are refused with the file and the fault, and dump shows a table.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "config/BombBean.h"
#include "config/BuildBean.h"
#include "config/MineralBean.h"
#include "config/SceneBuildDataBean.h"
#include "framework/serialize/SerializeUtil.h"
#include "tests/tools/ToolRunner.h"

using BaseFramework::SerializeUtil;
using tooltest::Bytes;
using tooltest::ReadFile;
using tooltest::RunTool;
using tooltest::TempFolder;
using tooltest::WriteFile;

namespace {

const char* kBombs = R"([{"ID": 0, "ATK": "10", "Price": "0"}, {"ID": 1, "ATK": "25", "Price": "300"}])";
// MineralID 1 is the second row of kMinerals, so the mineral table has to be there for this row to
// pass.
const char* kBuilds = R"([{"ID": 0, "HP": "100", "MineralID": 1, "ModelID": 2}])";
const char* kMinerals = R"([{"ID": 0, "IconID": 1, "Price": "3"}, {"ID": 1, "IconID": 2, "Price": "8"}])";
// buildID 0 is the one row of kBuilds. -1 matches no row and is accepted all the same, unlike the
// 4 refused further down.
const char* kPlaced =
    R"([{"x": 1.5, "z": -2, "buildID": 0, "gemType": 1}, {"x": 0, "z": 0, "buildID": -1, "gemType": 0}])";

// Writes a set that bakes without complaint, so a test can replace one file and know that a
// refusal comes from that file.
void WriteSources(const TempFolder& src) {
    WriteFile(src / "BombBean.json", kBombs);
    WriteFile(src / "BuildBean.json", kBuilds);
    WriteFile(src / "MineralBean.json", kMinerals);
    WriteFile(src / "SceneBuildData3Bean.json", kPlaced);
}

}  // namespace

TEST(TablesCommand, BakeWritesTheStreamOfTheRows) {
    TempFolder src, out;
    WriteSources(src);
    // The Bean folder does not exist yet; the bake has to create it.
    auto result = RunTool({"tables", "bake", src.path().string(), (out / "Bean").string()});
    ASSERT_EQ(result.status, 0) << result.err;

    std::vector<BombBean> bombs(2);
    // Values follow the order of declaration. The leading {} takes the first place in the row, and
    // the values from the JSON start after it.
    bombs[0] = {{}, 0, "10", "0"};
    bombs[1] = {{}, 1, "25", "300"};
    std::vector<SceneBuildDataBean> placed(2);
    placed[0] = {{}, 1.5f, -2.0f, 0, 1};
    placed[1] = {{}, 0.0f, 0.0f, -1, 0};
    // The expected bytes come from the codec, given the same rows as a vector, so a change of
    // format moves both sides together while a wrong row or value still fails.
    EXPECT_EQ(ReadFile(out / "Bean/BombBean"), Bytes(SerializeUtil::SerializeToBinary(bombs)));
    EXPECT_EQ(ReadFile(out / "Bean/SceneBuildData3Bean"), Bytes(SerializeUtil::SerializeToBinary(placed)));
    std::vector<BuildBean> builds = {{{}, 0, "100", 1, 2}};
    EXPECT_EQ(ReadFile(out / "Bean/BuildBean"), Bytes(SerializeUtil::SerializeToBinary(builds)));
    EXPECT_NE(result.out.find("baked SceneBuildData3Bean (2 rows)"), std::string::npos) << result.out;
}

TEST(TablesCommand, CheckFindsMissingChangedAndOrphanFiles) {
    TempFolder src, out;
    WriteSources(src);
    std::string bean = (out / "Bean").string();
    ASSERT_EQ(RunTool({"tables", "bake", src.path().string(), bean}).status, 0);
    // Must pass straight after a bake, or the status 1 further down would prove nothing.
    auto fresh = RunTool({"tables", "bake", src.path().string(), bean, "--check"});
    EXPECT_EQ(fresh.status, 0) << fresh.out;

    // From here one fault of each kind is set up: a source that changed after the bake, an output
    // without a source and a source without its output.
    WriteFile(src / "BombBean.json", R"([{"ID": 0, "ATK": "11", "Price": "0"}])");
    WriteFile(out / "Bean/OldBean", "left over");
    std::filesystem::remove(out / "Bean/MineralBean");
    std::string before = ReadFile(out / "Bean/BombBean");
    auto stale = RunTool({"tables", "bake", src.path().string(), bean, "--check"});
    // One run must report all three, so the check may not stop at the first fault.
    EXPECT_EQ(stale.status, 1);
    EXPECT_NE(stale.out.find("out of date: " + bean + "/BombBean"), std::string::npos) << stale.out;
    EXPECT_NE(stale.out.find("missing: " + bean + "/MineralBean"), std::string::npos) << stale.out;
    EXPECT_NE(stale.out.find("no source: " + bean + "/OldBean"), std::string::npos) << stale.out;
    EXPECT_EQ(ReadFile(out / "Bean/BombBean"), before);  // a check writes nothing
}

TEST(TablesCommand, BadSourcesAreRefusedWithTheFileAndTheFault) {
    // The status is 1 unless a case says otherwise; JSON that cannot be parsed gives 2. An ID must
    // equal its row's index, which is why ID 1 in row 0 fails. References are held against the
    // good tables: minerals have rows 0 and 1, so 2 is missing, and buildings have just row 0, so
    // 4 is.
    struct Case {
        const char* file;
        const char* json;
        const char* says;
        int status = 1;
    } cases[] = {
        {"BombBean.json", R"([{"ID": 1, "ATK": "10", "Price": "0"}])", "BombBean.json: row 0 has ID 1"},
        {"BombBean.json", R"([{"ID": 0, "ATK": "1e5", "Price": "0"}])", "ATK '1e5' is not a decimal number"},
        {"BombBean.json", R"([{"ID": 0, "Atk": "10", "Price": "0"}])",
         "BombBean.json: [0]: class BombBean has no member 'Atk'"},
        {"BombBean.json", R"([])", "a bomb table needs at least one row"},
        {"BombBean.json", R"({"ID": 0})", "a table is a JSON array of rows"},
        {"BombBean.json", R"([{"ID": 0,)", "not JSON", 2},
        {"BombBean.json", R"([{"ID": 0, "ATK": "10"}])", "BombBean.json: row 0 has no Price"},
        {"BuildBean.json", R"([{"ID": 0, "HP": "5", "MineralID": 2, "ModelID": 1}])",
         "BuildBean.json: row 0: no mineral row 2"},
        {"BuildBean.json", R"([{"ID": 0, "HP": "5", "MineralID": 0, "ModelID": 0}])",
         "ModelID must be 1 or more"},
        {"SceneBuildData3Bean.json", R"([{"x": 1, "z": 2, "buildID": 4, "gemType": 0}])",
         "SceneBuildData3Bean.json: row 0: no building kind 4"},
        {"SceneBuildDataXBean.json", "[]", "SceneBuildDataXBean.json: no row class has a table of this name"},
        {"Bomb.json", "[]", "Bomb.json: no row class"},
    };
    for (const auto& c : cases) {
        TempFolder src, out;
        WriteSources(src);
        // Replaces one of the four good sources or, for the last two names, adds a fifth that
        // belongs to no table. The three good tables must not be written either.
        WriteFile(src / c.file, c.json);
        auto result = RunTool({"tables", "bake", src.path().string(), (out / "Bean").string()});
        EXPECT_EQ(result.status, c.status) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(out / "Bean")) << c.says;  // nothing written
    }
    auto noFolder = RunTool({"tables", "bake", "/nonexistent/blastfield", "/tmp/x"});
    EXPECT_EQ(noFolder.status, 2);
    // A source that is there but cannot be read.
    TempFolder src, out;
    WriteSources(src);
    // The name has to be free first, because create_symlink fails on an existing one.
    std::filesystem::remove(src / "BombBean.json");
    // A link to nothing appears in the folder's listing but cannot be opened. That holds for root
    // too, who would get past permission bits.
    std::filesystem::create_symlink(src / "gone", src / "BombBean.json");
    auto unreadable = RunTool({"tables", "bake", src.path().string(), (out / "Bean").string()});
    EXPECT_EQ(unreadable.status, 2) << unreadable.err;
}

TEST(TablesCommand, DumpShowsAShippedTable) {
    // The variable must be set, since a std::string cannot be made from a null pointer; the shared
    // test environment fills it in when the caller has not.
    std::string resources = std::string(std::getenv("BF_SOURCE_DIR")) + "/resources";
    auto result = RunTool({"tables", "dump", "BombBean", "--resources", resources});
    ASSERT_EQ(result.status, 0) << result.err;
    auto rows = nlohmann::json::parse(result.out);
    ASSERT_TRUE(rows.is_array());
    // A lower bound, so rows can be added to the shipped table without touching this test.
    EXPECT_GE(rows.size(), 30u);
    EXPECT_EQ(rows[0]["$class"], "BombBean");
    EXPECT_EQ(rows[0]["ID"], 0);

    // Names with a slash are refused as bad usage, even one that looks like a resource path. A
    // well-formed name without a table gives 1.
    struct Case {
        const char* name;
        int status;
    } cases[] = {{"../../etc/passwd", 64}, {"Config/Bean/BombBean", 64}, {"NoSuchBean", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(RunTool({"tables", "dump", c.name, "--resources", resources}).status, c.status) << c.name;
}
