// [data][prefs-util] Lists and longs kept as texts in the store.

#include <gtest/gtest.h>

#include "data/PlayerPrefsUtil.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/LogCapture.h"

namespace {

// PlayerPrefsUtil is called without a store argument, so the tests install a new in-memory store
// as the shared instance and look at the raw texts through prefs().
class PlayerPrefsUtilTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Prefs::install(engine::Prefs::openInMemory()); }
    void TearDown() override { engine::Prefs::install(nullptr); }
    engine::Prefs& prefs() { return engine::Prefs::instance(); }
};

}  // namespace

TEST_F(PlayerPrefsUtilTest, ListsAreJoinedAndSplitAtTheSeparator) {
    PlayerPrefsUtil::SetStrings("a", std::vector<int>{3, -1, 20});
    EXPECT_EQ(prefs().getString("a"), "3,-1,20");
    EXPECT_EQ(PlayerPrefsUtil::GetInts("a"), (std::vector<int32_t>{3, -1, 20}));
    PlayerPrefsUtil::SetStrings("b", std::vector<std::string>{"x", "", "z"}, ';');
    EXPECT_EQ(prefs().getString("b"), "x;;z");
    // A null list still writes the key, with an empty text; reading that text back gives no
    // pieces, not one empty piece.
    PlayerPrefsUtil::SetStrings("c", nullptr);
    EXPECT_TRUE(prefs().hasKey("c"));
    EXPECT_EQ(prefs().getString("c"), "");

    EXPECT_TRUE(PlayerPrefsUtil::GetStrings("c").empty());
    EXPECT_TRUE(PlayerPrefsUtil::GetStrings("missing").empty());
    // The text was joined with ';', so a read that splits at ',' finds no separator and returns
    // the whole text as one piece.
    EXPECT_EQ(PlayerPrefsUtil::GetStrings("b"), (std::vector<std::string>{"x;;z"}));  // always ','
    prefs().setString("d", "x,,z");
    EXPECT_EQ(PlayerPrefsUtil::GetStrings("d"), (std::vector<std::string>{"x", "", "z"}));
}

TEST_F(PlayerPrefsUtilTest, IntsSkipPiecesThatDoNotParseAfterLogging) {
    // Split at ',' this gives five pieces. " 1 " parses despite its blanks; "x", " 2147483648"
    // (one above the int32 maximum), the empty piece and "-7|3" each log an error, which makes
    // four.
    prefs().setString("k", " 1 ,x, 2147483648,,-7|3");
    bftest::LogCapture log;
    EXPECT_EQ(PlayerPrefsUtil::GetInts("k"), (std::vector<int32_t>{1}));
    auto errors = log.lines(engine::LogChannel::Error);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].rfind("[PlayerPrefsUtil] x can not parse to int, error:", 0), 0u) << errors[0];
    // Split at '|' the same text has two pieces, and just the last, "3", is a number.
    EXPECT_EQ(PlayerPrefsUtil::GetInts("k", '|'), (std::vector<int32_t>{3}));
}

TEST_F(PlayerPrefsUtilTest, LongsRoundTripAndMissingOrBadGiveZero) {
    struct Case {
        int64_t value;
    } cases[] = {{0}, {INT64_MAX}, {INT64_MIN}, {-42}};
    for (auto c : cases) {
        PlayerPrefsUtil::SetLong("l", c.value);
        EXPECT_EQ(PlayerPrefsUtil::GetLong("l"), c.value);
    }
    EXPECT_EQ(PlayerPrefsUtil::GetLong("missing"), 0);
    prefs().setString("empty", "");
    EXPECT_EQ(PlayerPrefsUtil::GetLong("empty"), 0);
    prefs().setString("bad", "12abc");
    bftest::LogCapture log;
    // Leading digits are not enough: "12abc" gives 0, not 12. The log is opened after the missing
    // and empty reads, so its single error belongs to this text.
    EXPECT_EQ(PlayerPrefsUtil::GetLong("bad"), 0);
    EXPECT_EQ(log.lines(engine::LogChannel::Error).size(), 1u);
}
