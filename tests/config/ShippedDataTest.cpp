// [config][shipped] The tables and texts that ship in resources/ load through the real resources
// and hold what the game relies on, with the tuning the tables' README promises.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "config/BombBean.h"
#include "config/BuildBean.h"
#include "config/ConfigHelper.h"
#include "config/LocalizationManager.h"
#include "config/MineralBean.h"
#include "config/TextKey.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

namespace {

class ShippedDataTest : public ::testing::Test {
  protected:
    // BF_SOURCE_DIR must be set in the environment and name the source tree. The null byte source
    // sends table reads to the real resources, and clearing the cache keeps tables of other tests
    // from answering. If the root cannot be set, the ASSERT keeps the test body from running.
    void SetUp() override {
        engine::Resources::reset();
        ASSERT_TRUE(engine::Resources::setRoot(std::string(std::getenv("BF_SOURCE_DIR")) + "/resources"));
        ConfigHelper::SetByteSource(nullptr);
        ConfigHelper::ClearCache();
    }
    void TearDown() override {
        ConfigHelper::ClearCache();
        engine::Resources::reset();
    }
};

// The tables hold these amounts as text. A double is exact enough for the ratios below, and text
// that does not start with a number throws and fails the test.
double number(const std::string& text) {
    return std::stod(text);
}

}  // namespace

// Rows are looked up by position, so each ID must equal its index or a lookup would return another
// row. MineralID is such a position too and has to lie inside the minerals table.
TEST_F(ShippedDataTest, TablesHaveTheirRowsInIdOrderAndConsistentReferences) {
    bftest::LogCapture log;
    const auto& bombs = ConfigHelper::GetConfig<BombBean>();
    const auto& builds = ConfigHelper::GetConfig<BuildBean>();
    const auto& minerals = ConfigHelper::GetConfig<MineralBean>();
    EXPECT_TRUE(log.lines(engine::LogChannel::Error).empty());

    EXPECT_GE(bombs.size(), 30u);
    EXPECT_GE(builds.size(), 10u);
    EXPECT_GE(minerals.size(), 10u);
    for (size_t i = 0; i < bombs.size(); ++i) EXPECT_EQ(bombs[i].ID, static_cast<int>(i));
    for (size_t i = 0; i < minerals.size(); ++i) EXPECT_EQ(minerals[i].ID, static_cast<int>(i));
    std::set<int> families, icons;
    for (size_t i = 0; i < builds.size(); ++i) {
        EXPECT_EQ(builds[i].ID, static_cast<int>(i));
        EXPECT_GE(builds[i].MineralID, 0);
        EXPECT_LT(static_cast<size_t>(builds[i].MineralID), minerals.size());
        families.insert(builds[i].ModelID);
    }
    for (const auto& m : minerals) icons.insert(m.IconID);
    EXPECT_GE(families.size(), 4u);
    EXPECT_EQ(icons.size(), minerals.size());  // each mineral its own icon
    EXPECT_EQ(bombs[0].Price, "0");
}

// The sprites are found by name, and the name is the IconID written as a decimal number.
TEST_F(ShippedDataTest, EveryMineralHasItsIconInTheItemAtlas) {
    auto atlas = engine::Resources::load<engine::SpriteAtlas>("SpriteAtlas/ItemAtlas");
    ASSERT_TRUE(atlas);
    for (const auto& mineral : ConfigHelper::GetConfig<MineralBean>()) {
        EXPECT_TRUE(atlas->getSprite(std::to_string(mineral.IconID))) << "mineral " << mineral.ID;
    }
}

TEST_F(ShippedDataTest, EachLevelCostsMinutesAndEachNewKindSeveralBombs) {
    const auto& bombs = ConfigHelper::GetConfig<BombBean>();
    const auto& builds = ConfigHelper::GetConfig<BuildBean>();
    const auto& minerals = ConfigHelper::GetConfig<MineralBean>();
    // About 20 bombs a minute, about 10 pieces (units of mineral) per building.
    for (size_t level = 1; level < bombs.size(); ++level) {
        // The player still throws the bomb of the level before while saving up for this one, so
        // its ATK sets the income.
        double atk = number(bombs[level - 1].ATK);
        EXPECT_GT(number(bombs[level].ATK), atk) << level;
        double goldPerMinute = 0.0;
        // What a minute of bombing pays on the kind meant for this level.
        size_t kind = std::min(builds.size() - 1, (level - 1) * 2 / 5);
        // Levels 1 to 3 are measured on kind 0, 4 and 5 on kind 1, and 6 on kind 2, until the last
        // kind is reached. A building takes whole bombs, hence the ceil. With HP 100 and ATK 20,
        // 90 / 20 = 4.5 becomes 5 bombs, so 20 bombs a minute clear 4 buildings. At 10 pieces each
        // and a price of 2 that is 80 gold a minute, and the next bomb may cost 160 to 640.
        double hp = number(builds[kind].HP);
        double bombsPerBuilding = std::max(1.0, std::ceil(0.9 * hp / atk));
        goldPerMinute = 20.0 / bombsPerBuilding * 10.0 *
                        number(minerals[static_cast<size_t>(builds[kind].MineralID)].Price);
        double minutes = number(bombs[level].Price) / goldPerMinute;
        EXPECT_GE(minutes, 2.0) << "level " << level;
        EXPECT_LE(minutes, 8.0) << "level " << level;
    }
    for (size_t kind = 0; kind < builds.size(); ++kind) {
        // Goes the other way, from a kind to the bomb it is measured with, rounded down: kinds 0,
        // 1, 2 and 3 take bombs 0, 2, 5 and 7. Kinds beyond the last bomb use the last one.
        size_t level = std::min(bombs.size() - 1, kind * 5 / 2);
        double bombsNeeded = std::ceil(0.9 * number(builds[kind].HP) / number(bombs[level].ATK));
        EXPECT_GE(bombsNeeded, 4.0) << "kind " << kind;
        EXPECT_LE(bombsNeeded, 10.0) << "kind " << kind;
    }
}

// InitLanguage may log nothing at all, so one skipped line or repeated key in the file already
// fails here. A missing key gives an empty text, which is why the lookups test for empty.
TEST_F(ShippedDataTest, EnglishTextsHoldTheKeysTheGameAsksFor) {
    bftest::LogCapture log;
    LocalizationManager::Instance().InitLanguage();
    EXPECT_TRUE(log.entries().empty());
    for (int key : {TextKey::EquipTopLevel, TextKey::Loading, TextKey::MainFirst, TextKey::SalesFirst,
                    TextKey::EquipFirst, TextKey::ElevatorFirst, TextKey::MessageBoxFirst}) {
        EXPECT_FALSE(LocalizationManager::Instance().Get(key).empty()) << key;
    }
    for (int step = 0; step < 6; ++step)
        EXPECT_FALSE(LocalizationManager::Instance().Get(TextKey::GuideFirst + step).empty());
    // The file spells a line break as an escape, so finding a real one shows that the escape was
    // replaced.
    EXPECT_NE(LocalizationManager::Instance().Get(21).find('\n'), std::string::npos);

    // Every line ends in CR LF, with no byte-order mark at the start.
    std::string error;
    auto file = engine::Resources::tryLoad<engine::TextAsset>("Language/English", error);
    ASSERT_TRUE(file) << error;
    std::string_view text = file->text();
    // A byte-order mark would stand in front of the first key and become part of it.
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_TRUE(text.ends_with("\r\n"));
    // Texts are split at CR LF, and a lone LF counts as part of a text. One line saved without its
    // CR would swallow the entry that follows it.
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        EXPECT_EQ(text[at - 1], '\r');
}
