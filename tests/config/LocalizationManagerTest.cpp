// [config][texts] Reading the language file and the two escapes of its texts.

#include <gtest/gtest.h>

#include "config/LocalizationManager.h"
#include "tests/support/LogCapture.h"

namespace {

LocalizationManager& texts() {
    return LocalizationManager::Instance();
}

}  // namespace

TEST(LocalizationManager, EscapesBecomeALineBreakAndAWideSpace) {
    texts().Read(
        "12\x02one\\ntwo\r\n13\x02"
        "a\\tb\r\n14\x02plain \\ tail\\\r\n");
    EXPECT_EQ(texts().Get(12), "one\ntwo");
    EXPECT_EQ(texts().Get(13), "a\u3000b");  // an ideographic space, not a tab
    EXPECT_EQ(texts().Get(14), "plain \\ tail\\");
}

TEST(LocalizationManager, EmptyLinesAndTrailingSeparatorsChangeNothing) {
    texts().Read("1\x02One\r\n2\x02Two\r\n");
    std::map<int, std::string> plain = {{1, texts().Get(1)}, {2, texts().Get(2)}};
    texts().Read("\r\n\r\n1\x02One\r\n\r\n\r\n2\x02Two\x02ignored after the second separator\r\n\r\n");
    EXPECT_EQ(texts().Count(), 2u);
    EXPECT_EQ(texts().Get(1), plain[1]);
    EXPECT_EQ(texts().Get(2), plain[2]);
    // The last line needs no line end; a lone LF is part of the text, not a line end.
    texts().Read(
        "5\x02"
        "five\n still five");
    EXPECT_EQ(texts().Get(5), "five\n still five");
}

TEST(LocalizationManager, MissingKeyGivesEmptyTextAndALogLine) {
    texts().Read("1\x02One\r\n");
    bftest::LogCapture log;
    EXPECT_EQ(texts().Get(404), "");
    EXPECT_EQ(log.lines(engine::LogChannel::Error), std::vector<std::string>{"Key not exits:404"});
}

TEST(LocalizationManager, BadLinesAreSkippedWithAWarning) {
    bftest::LogCapture log;
    texts().Read(
        "7\x02Seven\r\nno separator\r\nx7\x02not a key\r\n7\x02"
        "Again\r\n 8\x02spaced key\r\n\x02no key\r\n9\x02Nine\r\n");
    EXPECT_EQ(texts().Get(7), "Seven");  // the first of two lines with one key is kept
    EXPECT_EQ(texts().Get(9), "Nine");
    EXPECT_EQ(texts().Count(), 2u);
    auto warnings = log.lines(engine::LogChannel::Warning);
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_EQ(warnings[0], "[LocalizationManager] line 2 has no separator; skipped");
    EXPECT_EQ(warnings[2], "[LocalizationManager] line 4: key 7 is used twice; the first text is kept");
}

TEST(LocalizationManager, ReadReplacesTheEarlierTexts) {
    texts().Read("1\x02One\r\n");
    texts().Read("2\x02Two\r\n");
    EXPECT_FALSE(texts().Has(1));
    EXPECT_EQ(texts().Get(2), "Two");
}
