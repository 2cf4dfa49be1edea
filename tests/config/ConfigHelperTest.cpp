// [config][tables] Tables loaded once through the byte source, rows by position, and the logged
// failures of a missing or damaged table.

#include <gtest/gtest.h>

#include <map>

#include "config/BombBean.h"
#include "config/BuildBean.h"
#include "config/ConfigHelper.h"
#include "config/MineralBean.h"
#include "config/SceneBuildDataBean.h"
#include "framework/serialize/SerializeUtil.h"
#include "tests/support/LogCapture.h"

using BaseFramework::SerializeUtil;

namespace {

// Row i holds values that can be worked out from its position: row 4 has ID 4, ATK "50" and Price
// "400".
std::vector<BombBean> Bombs(int n) {
    std::vector<BombBean> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        rows[static_cast<size_t>(i)].ID = i;
        rows[static_cast<size_t>(i)].ATK = std::to_string(10 * (i + 1));
        rows[static_cast<size_t>(i)].Price = std::to_string(100 * i);
    }
    return rows;
}

// Files by resource path; every read is counted.
class ConfigHelperTest : public ::testing::Test {
  protected:
    // The cache and the byte source are static and outlive a single test, so tables left by an
    // earlier test are dropped before the first lookup.
    void SetUp() override {
        ConfigHelper::ClearCache();
        // The callback keeps a pointer to this fixture, so it has to be taken out again before the
        // fixture is destroyed.
        ConfigHelper::SetByteSource(
            [this](const std::string& path, std::string& error) -> std::optional<std::vector<uint8_t>> {
                // Counted before the lookup, so a read that finds nothing is counted as well.
                ++reads[path];
                auto found = files.find(path);
                if (found == files.end()) {
                    // This text ends up word for word in the LoadConfig error line.
                    error = "no resource " + path;
                    return std::nullopt;
                }
                // Hands out a copy of the bytes, so the stored file stays as it was for a later
                // read.
                return found->second;
            });
    }
    void TearDown() override {
        // Removes the callback while its fixture still exists; the cache goes too, so that no
        // table made from these files reaches the next test.
        ConfigHelper::SetByteSource(nullptr);
        ConfigHelper::ClearCache();
    }
    std::map<std::string, std::vector<uint8_t>> files;
    std::map<std::string, int> reads;
};

}  // namespace

// The variant is put in front of each "Bean" in the class name. Since inserted text is not
// searched again, "BeanBean" with "7" ends after two insertions. A name without "Bean" comes back
// unchanged, whatever the variant is.
TEST_F(ConfigHelperTest, VariantGoesBeforeEveryBean) {
    struct Case {
        std::string_view className, variant;
        const char* name;
    } cases[] = {
        {"SceneBuildDataBean", "1", "SceneBuildData1Bean"},
        {"SceneBuildDataBean", "12", "SceneBuildData12Bean"},
        {"BombBean", "", "BombBean"},
        {"BeanBean", "7", "7Bean7Bean"},  // every occurrence, the inserted text left alone
        {"NoSuffix", "3", "NoSuffix"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigHelper::VariantName(c.className, c.variant), c.name)
            << c.className << "/" << c.variant;
    }
}

// The variant name serves both as the file name and as the cache entry, so the second call gives
// the same list without a read.
TEST_F(ConfigHelperTest, VariantTableIsReadOnceAndCachedUnderItsName) {
    std::vector<SceneBuildDataBean> placed(2);
    placed[0].x = 1.5f;
    placed[0].z = -2.25f;
    placed[0].buildID = 3;
    placed[0].gemType = 1;
    placed[1].buildID = -2;
    files["Config/Bean/SceneBuildData1Bean"] = SerializeUtil::SerializeToBinary(placed);

    const auto& first = ConfigHelper::GetConfig<SceneBuildDataBean>("1");
    const auto& again = ConfigHelper::GetConfig<SceneBuildDataBean>("1");
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first, placed);
    EXPECT_EQ(reads["Config/Bean/SceneBuildData1Bean"], 1);
    // count() is used because reads[...] would insert an entry for a path that was never asked
    // for. Zero shows that the table without a variant was not tried on the way.
    EXPECT_EQ(reads.count("Config/Bean/SceneBuildDataBean"), 0u);
}

// The argument is the position in the list, not a search for the ID. One count and six row lookups
// together cost a single read.
TEST_F(ConfigHelperTest, RowsAreLookedUpByPosition) {
    files["Config/Bean/BombBean"] = SerializeUtil::SerializeToBinary(Bombs(5));
    ASSERT_EQ(ConfigHelper::GetConfigCount<BombBean>(), 5);
    for (int i = 0; i < 5; ++i) {
        const BombBean* row = ConfigHelper::GetConfig<BombBean>(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->ID, i);
    }
    EXPECT_EQ(ConfigHelper::GetConfig<BombBean>(4)->ATK, "50");
    EXPECT_EQ(reads["Config/Bean/BombBean"], 1);
}

TEST_F(ConfigHelperTest, WholeTableIsOneSharedList) {
    std::vector<BuildBean> builds(2);
    builds[1].ID = 1;
    builds[1].HP = "900";
    builds[1].MineralID = 1;
    builds[1].ModelID = 2;
    files["Config/Bean/BuildBean"] = SerializeUtil::SerializeToBinary(builds);
    const std::vector<BuildBean>& a = ConfigHelper::GetConfig<BuildBean>();
    const std::vector<BuildBean>& b = ConfigHelper::GetConfig<BuildBean>();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a, builds);
    // A row lookup points into the shared list instead of giving a copy, so such a pointer is good
    // only as long as the cached list lives.
    EXPECT_EQ(ConfigHelper::GetConfig<BuildBean>(1), &a[1]);
    EXPECT_EQ(reads["Config/Bean/BuildBean"], 1);
}

// With three rows the valid positions are 0 to 2, so 3 is the first one refused. A negative index
// is caught as well and logged with its sign. The table itself loads without an error line, which
// leaves one line for each case.
TEST_F(ConfigHelperTest, IndexOutsideTheTableLogsAndGivesNone) {
    files["Config/Bean/BombBean"] = SerializeUtil::SerializeToBinary(Bombs(3));
    struct Case {
        int index;
        const char* line;
    } cases[] = {
        {3, "[ConfigHelper] GetConfig<BombBean>, index:3, maxCount:3"},
        {-1, "[ConfigHelper] GetConfig<BombBean>, index:-1, maxCount:3"},
    };
    for (const auto& c : cases) {
        bftest::LogCapture log;
        EXPECT_EQ(ConfigHelper::GetConfig<BombBean>(c.index), nullptr);
        EXPECT_EQ(log.lines(engine::LogChannel::Error), std::vector<std::string>{c.line});
    }
}

// A failed load logs twice, first the reason from LoadConfig and then the call that needed the
// table. The failure is not remembered, so the second call reads again and logs its own pair.
TEST_F(ConfigHelperTest, MissingTableIsLoggedAndTriedAgainLater) {
    bftest::LogCapture log;
    EXPECT_EQ(ConfigHelper::GetConfigCount<BombBean>(), 0);
    EXPECT_EQ(ConfigHelper::GetConfig<BombBean>(0), nullptr);
    EXPECT_EQ(
        log.lines(engine::LogChannel::Error),
        (std::vector<std::string>{"[ConfigHelper] LoadConfig<BombBean>, no resource Config/Bean/BombBean",
                                  "[ConfigHelper] GetConfigCount<BombBean>, config is null",
                                  "[ConfigHelper] LoadConfig<BombBean>, no resource Config/Bean/BombBean",
                                  "[ConfigHelper] GetConfig<BombBean>, config is null"}));
    // The whole-table form returns a reference and has no null to give, so a missing table is an
    // exception here.
    EXPECT_THROW(ConfigHelper::GetConfig<BombBean>(), std::out_of_range);

    // The file appears without a ClearCache in between; the count of 2 shows that the failed
    // attempts left nothing in the cache.
    files["Config/Bean/BombBean"] = SerializeUtil::SerializeToBinary(Bombs(2));
    EXPECT_EQ(ConfigHelper::GetConfigCount<BombBean>(), 2);
}

// Each kind of damage must act like a missing table: count 0 and two error lines. The third case
// is a well-formed list whose rows are of another class, and the fourth is one row of the right
// class without its list.
TEST_F(ConfigHelperTest, DamagedOrForeignTablesAreNotCached) {
    std::vector<uint8_t> good = SerializeUtil::SerializeToBinary(Bombs(4));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"an empty file", {}},
        {"a cut stream", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
        {"a list of another row class", SerializeUtil::SerializeToBinary(std::vector<MineralBean>(2))},
        {"a single row instead of a list", SerializeUtil::SerializeToBinary(Bombs(1)[0])},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty cache, otherwise a table wrongly kept from the case
        // before could answer for this one.
        ConfigHelper::ClearCache();
        files["Config/Bean/BombBean"] = c.bytes;
        bftest::LogCapture log;
        EXPECT_EQ(ConfigHelper::GetConfigCount<BombBean>(), 0) << c.what;
        auto errors = log.lines(engine::LogChannel::Error);
        // Stops the test here if the number differs, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 2u) << c.what;
        // The reason after the comma depends on the damage, so just the start of the line is
        // compared.
        EXPECT_EQ(errors[0].rfind("[ConfigHelper] LoadConfig<BombBean>, ", 0), 0u) << errors[0];
    }
}
