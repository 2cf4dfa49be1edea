// [framework][resource] sprites by atlas and name, remembered misses, unloading, texture groups

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "framework/resource/TPAtlasManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using BaseFramework::TPAtlasManager;
using bftest::LogCapture;
using engine::LogChannel;
using engine::Resources;

// The atlas manager and Resources hold static maps, so every test starts and ends with both reset.
// Tests can therefore rely on exact map sizes and positions.
class AtlasTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        TPAtlasManager::Reset();
        Resources::reset();
        ASSERT_TRUE(Resources::setRoot(BF_RESOURCE_FIXTURES));
    }
    void TearDown() override {
        TPAtlasManager::Reset();
        Resources::reset();
        EngineTest::TearDown();
    }
    static bool hasAtlasEntry(const std::string& key) {
        // AtlasMap is a sequence of key and value pairs, not a keyed map, hence the linear search.
        // An atlas remembered as missing counts as an entry too.
        for (auto& [k, v] : TPAtlasManager::AtlasMap())
            if (k == key) return true;
        return false;
    }
};

TEST_F(AtlasTest, SecondRequestReturnsTheSameSpriteWithoutLoadingAgain) {
    // File reads are compared with this starting value, so the test does not depend on the counter
    // beginning at zero.
    auto reads = Resources::fileLoads();
    auto first = TPAtlasManager::GetSprite("ItemAtlas", "7");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "7");
    EXPECT_EQ(Resources::fileLoads(), reads + 2);  // the atlas JSON and its picture
    auto second = TPAtlasManager::GetSprite("ItemAtlas", "7");
    EXPECT_EQ(second, first);
    EXPECT_EQ(Resources::fileLoads(), reads + 2);
    // The key is the atlas key directly followed by the sprite name.
    EXPECT_EQ(TPAtlasManager::SptMap().count("SpriteAtlas/ItemAtlas7"), 1u);
    EXPECT_TRUE(hasAtlasEntry("SpriteAtlas/ItemAtlas"));
    // Another sprite of the loaded atlas needs no file.
    EXPECT_NE(TPAtlasManager::GetSprite("ItemAtlas", "1001"), nullptr);
    EXPECT_EQ(Resources::fileLoads(), reads + 2);
}

TEST_F(AtlasTest, SpriteTheAtlasLacksIsNullSilentlyAndRemembered) {
    LogCapture log;
    EXPECT_EQ(TPAtlasManager::GetSprite("ItemAtlas", "9999"), nullptr);
    EXPECT_EQ(TPAtlasManager::GetSprite("ItemAtlas", "9999"), nullptr);
    EXPECT_TRUE(log.entries().empty());
    auto it = TPAtlasManager::SptMap().find("SpriteAtlas/ItemAtlas9999");
    // The key must be present with a null value: that is how a known miss differs from a sprite
    // never asked for.
    ASSERT_NE(it, TPAtlasManager::SptMap().end());
    EXPECT_EQ(it->second, nullptr);
}

TEST_F(AtlasTest, MissingAtlasLogsGetErrorOnEveryCallAndStoresNoSprite) {
    for (int call = 0; call < 3; ++call) {
        // A fresh capture for each round shows that every call logs its own error, not just the
        // first.
        LogCapture log;
        EXPECT_EQ(TPAtlasManager::GetSprite("NoSuchAtlas", "s"), nullptr);
        auto errors = log.lines(LogChannel::Error);
        ASSERT_EQ(errors.size(), 1u) << call;
        // rfind with position 0 is a prefix test. The text after the prefix is left open, and the
        // next check only demands that there is some.
        EXPECT_EQ(errors[0].rfind("[TPAtlas] GetError SpriteAtlas/NoSuchAtlas, s, ", 0), 0u) << errors[0];
        EXPECT_GT(errors[0].size(), std::string("[TPAtlas] GetError SpriteAtlas/NoSuchAtlas, s, ").size());
    }
    // The atlas is remembered as missing (loaded once), the sprite not at all.
    ASSERT_TRUE(hasAtlasEntry("SpriteAtlas/NoSuchAtlas"));
    // Index 0 is valid because this is the only atlas requested since the reset.
    EXPECT_EQ(TPAtlasManager::AtlasMap()[0].second, nullptr);
    // The doubled "s" is intended: the atlas key "SpriteAtlas/NoSuchAtlas" is followed directly by
    // the sprite name "s".
    EXPECT_EQ(TPAtlasManager::SptMap().count("SpriteAtlas/NoSuchAtlass"), 0u);
}

TEST_F(AtlasTest, UnloadedAtlasStillServesItsCachedSprites) {
    auto seven = TPAtlasManager::GetSprite("ItemAtlas", "7");
    ASSERT_NE(seven, nullptr);
    // Unloading takes the full key with its "SpriteAtlas/" prefix, while GetSprite takes the bare
    // atlas name.
    TPAtlasManager::UnloadAtlas("SpriteAtlas/ItemAtlas");
    EXPECT_FALSE(hasAtlasEntry("SpriteAtlas/ItemAtlas"));
    EXPECT_FALSE(Resources::isLoaded<engine::SpriteAtlas>("SpriteAtlas/ItemAtlas"));
    auto reads = Resources::fileLoads();
    // The sprite map is consulted before the atlas, so a cached sprite needs no file and does not
    // bring the atlas entry back.
    EXPECT_EQ(TPAtlasManager::GetSprite("ItemAtlas", "7"), seven);
    EXPECT_EQ(Resources::fileLoads(), reads);
    EXPECT_FALSE(hasAtlasEntry("SpriteAtlas/ItemAtlas"));
    ASSERT_NE(seven->texture, nullptr);  // the sprite keeps its picture alive
    EXPECT_EQ(seven->texture->width(), 8);

    // A sprite not asked for before loads the atlas again.
    EXPECT_NE(TPAtlasManager::GetSprite("ItemAtlas", "1001"), nullptr);
    // Two reads again, the JSON and the picture, because the unload had dropped both.
    EXPECT_EQ(Resources::fileLoads(), reads + 2);
}

TEST_F(AtlasTest, UnloadingAnUnknownKeyLogsIt) {
    LogCapture log;
    TPAtlasManager::UnloadAtlas("SpriteAtlas/Nope");
    TPAtlasManager::UnloadTexture("SpriteAtlas/Nope/x");
    EXPECT_EQ(log.lines(LogChannel::Error),
              (std::vector<std::string>{"can not find SpriteAtlas/Nope to be unload",
                                        "can not find SpriteAtlas/Nope/x to be unload"}));
}

TEST_F(AtlasTest, UnloadAllFreesEveryAtlasAndKeepsTheSprites) {
    TPAtlasManager::GetSprite("ItemAtlas", "7");
    TPAtlasManager::GetSprite("NoSuchAtlas", "1");
    TPAtlasManager::LoadAtlas("SpriteAtlas/ItemAtlas");  // present already: nothing happens
    // The two entries are the loaded atlas and the missing one, stored as null. UnloadAllAtlas has
    // to cope with that null entry.
    EXPECT_EQ(TPAtlasManager::AtlasMap().size(), 2u);
    TPAtlasManager::UnloadAllAtlas();
    EXPECT_TRUE(TPAtlasManager::AtlasMap().empty());
    EXPECT_FALSE(Resources::isLoaded<engine::SpriteAtlas>("SpriteAtlas/ItemAtlas"));
    EXPECT_EQ(TPAtlasManager::SptMap().count("SpriteAtlas/ItemAtlas7"), 1u);
}

TEST_F(AtlasTest, TextureGroupMapsPicturesByNameAndSkipsRepeatedNames) {
    auto group = TPAtlasManager::LoadTexture("SpriteAtlas/Groups/Icons");
    ASSERT_NE(group, nullptr);
    // More/icn08.png comes first in path order, so icn08.png of the folder itself is skipped.
    ASSERT_EQ(group->size(), 2u);
    // Width 5 identifies the picture from More. Upper case sorts before lower case, so
    // "More/icn08.png" precedes "icn08.png" and claims the name first.
    EXPECT_EQ(group->at("icn08")->width(), 5);
    EXPECT_EQ(group->at("Other")->width(), 1);
    // The second call returns the same group object and adds no further map entry.
    EXPECT_EQ(TPAtlasManager::LoadTexture("SpriteAtlas/Groups/Icons"), group);
    ASSERT_EQ(TPAtlasManager::PureTexMap().size(), 1u);

    EXPECT_EQ(TPAtlasManager::LoadTexture("SpriteAtlas/Groups/Nothing"), nullptr);
    EXPECT_EQ(TPAtlasManager::PureTexMap().size(), 1u);  // a miss stores nothing
}

TEST_F(AtlasTest, GetTextureFormsTheGroupKeyFromPathAndName) {
    // "Groups/Icons" + "icn08" names the single picture SpriteAtlas/Groups/Icons/icn08.png.
    auto icon = TPAtlasManager::GetTexture("Groups/Icons", "icn08");
    ASSERT_NE(icon, nullptr);
    // Width 2 is the folder's own icn08.png, the one that the group for the whole folder skips in
    // favour of the picture 5 wide.
    EXPECT_EQ(icon->width(), 2);
    // A folder group without a picture of that name gives its first picture by name.
    auto first = TPAtlasManager::GetTexture("Groups", "Icons");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Other");

    LogCapture log;
    EXPECT_EQ(TPAtlasManager::GetTexture("Nope", "x"), nullptr);
    EXPECT_EQ(log.lines(LogChannel::Error),
              std::vector<std::string>{"can't load find atlas SpriteAtlas/Nope/x"});
}

TEST_F(AtlasTest, UnloadTextureFreesTheGroupsPictures) {
    auto group = TPAtlasManager::LoadTexture("SpriteAtlas/Groups/Icons");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(Resources::isLoaded<engine::Texture>("SpriteAtlas/Groups/Icons/Other"));
    TPAtlasManager::UnloadTexture("SpriteAtlas/Groups/Icons");
    // The caller's group is the manager's own object and is emptied by the unload, so code that
    // keeps a group must expect its pictures to vanish.
    EXPECT_TRUE(group->empty());
    EXPECT_TRUE(TPAtlasManager::PureTexMap().empty());
    EXPECT_FALSE(Resources::isLoaded<engine::Texture>("SpriteAtlas/Groups/Icons/Other"));

    TPAtlasManager::LoadTexture("SpriteAtlas/Groups/Icons");
    // LoadTexture uses the path as given, so folders outside "SpriteAtlas" work too; GetTexture is
    // the one that adds the prefix.
    TPAtlasManager::LoadTexture("Textures");
    TPAtlasManager::UnloadAllTexture();
    EXPECT_TRUE(TPAtlasManager::PureTexMap().empty());
    EXPECT_FALSE(Resources::isLoaded<engine::Texture>("Textures/Red"));
}

}  // namespace
