// [framework][resource] the atlases in resources/ have every sprite the game asks for

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "framework/resource/TPAtlasManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using BaseFramework::TPAtlasManager;

class ShippedAtlasTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        TPAtlasManager::Reset();
        engine::Resources::reset();
        ASSERT_TRUE(engine::Resources::setRoot(std::string(BF_SOURCE_ROOT) + "/resources"));
    }
    void TearDown() override {
        TPAtlasManager::Reset();
        engine::Resources::reset();
        EngineTest::TearDown();
    }
};

TEST_F(ShippedAtlasTest, MineralIconsAndMainScreenSpritesArePresent) {
    bftest::LogCapture log;
    // Mineral icons are named by the IconID of the mineral table (1 to 13).
    for (int id = 1; id <= 13; ++id)
        EXPECT_NE(TPAtlasManager::GetSprite("ItemAtlas", std::to_string(id)), nullptr) << id;
    for (const char* name : {"icn08", "btn13", "btn14"})
        EXPECT_NE(TPAtlasManager::GetSprite("MainUIAtlas", name), nullptr) << name;
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
