/*
 * Checks the two table parsers on small texts and the registry that hands out shared objects by
 * class name. The CSV loader appends an empty value to each row, which the row-to-column step then
 * drops; the TSV loader adds nothing. The registry is static, so its fixture clears it and the
 * resources before and after each case, and points the resources at the table fixtures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "framework/table/CsvUtil.h"
#include "framework/table/DataHub.h"
#include "framework/table/TsvUtil.h"

using namespace BaseFramework;
using Rows = CsvUtil::Rows;

namespace {

TEST(CsvUtilTest, ValuesQuotesAndTheTrailingEmptyValue) {
    struct Case {
        const char* what;
        const char* text;
        Rows rows;
    };
    // "a,b" and "a,b," give the same row, because a trailing comma adds no second empty value.
    // Doubled quotes stay doubled: they are not reduced to one.
    const Case cases[] = {
        {"plain values end with one empty value", "a,b\nc,d", {{"a", "b", ""}, {"c", "d", ""}}},
        {"a trailing comma gives the same", "a,b,", {{"a", "b", ""}}},
        {"empty values inside are kept", "a,,b", {{"a", "", "b", ""}}},
        {"quoted values lose their quotes and blanks, keep doubled quotes and commas",
         R"( "x, y" ,"say ""hi""",z)",
         {{"x, y", R"(say ""hi"")", "z", ""}}},
        {"a quote that does not close a value is text", R"("a"b,c)", {{R"("a"b)", "c", ""}}},
        {"CR, LF and blank lines all split; empty lines and all-empty rows go",
         "a\r\n\r\n,,\nb\r",
         {{"a", ""}, {"b", ""}}},
        {"nothing left", "\n\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvUtil::LoadCsv(c.text), c.rows) << c.what;
}

TEST(CsvUtilTest, RowsTurnIntoColumns) {
    struct Case {
        const char* what;
        Rows rows;
        Rows columns;
    };
    // The last column is dropped only when it is empty in all rows; one filled value keeps it.
    // Short rows are padded, so {"c"} under three columns adds "c", "" and "".
    const Case cases[] = {
        {"the trailing empty column goes",
         CsvUtil::LoadCsv("id,name\n1,bomb"),
         {{"id", "1"}, {"name", "bomb"}}},
        {"a filled last column stays", {{"a", "b"}, {"c", "d"}}, {{"a", "c"}, {"b", "d"}}},
        {"one filled last value keeps the column", {{"a", ""}, {"c", "d"}}, {{"a", "c"}, {"", "d"}}},
        {"a shorter row gives empty values", {{"a", "b", "x"}, {"c"}}, {{"a", "c"}, {"b", ""}, {"x", ""}}},
        {"no rows", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvUtil::Row2Column(c.rows), c.columns) << c.what;
}

TEST(TsvUtilTest, TabsSplitAndEmptyValuesStay) {
    // Unlike CSV, quotes are plain text here and a row ends with an empty value only if the line
    // ends with a tab. The blank line is skipped.
    EXPECT_EQ(TsvUtil::LoadTsv("a\tb\t\n\r\n\"q\"\t\tc"), (Rows{{"a", "b", ""}, {"\"q\"", "", "c"}}));
    EXPECT_TRUE(TsvUtil::LoadTsv("").empty());
}

class DataHubTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataHub::Clear();
        engine::Resources::reset();
        ASSERT_TRUE(engine::Resources::setRoot(BF_TABLE_FIXTURES));
    }
    void TearDown() override {
        DataHub::Clear();
        engine::Resources::reset();
    }
};

struct Settings {
    int speed = 3;
};

TEST_F(DataHubTest, RegisteredObjectsAreFoundByTheirClassName) {
    auto settings = std::make_shared<Settings>();
    EXPECT_EQ(DataHub::Register<Settings>(settings), settings);
    EXPECT_EQ(DataHub::Get<Settings>(), settings);
    // A second object of the same class is refused, and the first stays registered.
    EXPECT_THROW(DataHub::Register<Settings>(std::make_shared<Settings>()), std::invalid_argument);
    EXPECT_EQ(DataHub::Get<Settings>(), settings);
}

TEST_F(DataHubTest, MissingNamesLoadFromTheResourcesOnceWithTheirOrder) {
    auto first = DataHub::Get<engine::TextAsset>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "first");
    // The order number selects a separate resource, with its own entry beside the one without a
    // number.
    auto second = DataHub::Get<engine::TextAsset>(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), "second");
    // The same pointer shows that the entry was kept and not loaded again.
    EXPECT_EQ(DataHub::Get<engine::TextAsset>(), first);
    // a miss is kept too: the resource is not asked again
    EXPECT_EQ(DataHub::Get<engine::TextAsset>(7), nullptr);
    // An object loaded by Get occupies its name just as a registered one does.
    EXPECT_THROW(DataHub::Register<engine::TextAsset>(first), std::invalid_argument);
}

}  // namespace
