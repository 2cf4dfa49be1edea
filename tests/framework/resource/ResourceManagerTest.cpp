// [framework][resource] the one front for loading: templates and every other asset type

#include <gtest/gtest.h>

#include "framework/resource/ResourceManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using BaseFramework::ResourceManager;
using engine::Resources;
using engine::Templates;

// Templates and Resources keep static state, so both are reset before and after each test. The
// engine fixture is set up first and torn down last, around those resets.
class ResourceManagerTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Templates::reset();
        Resources::reset();
    }
    void TearDown() override {
        Templates::reset();
        Resources::reset();
        EngineTest::TearDown();
    }
};

TEST_F(ResourceManagerTest, LoadsAndUnloadsAssetsOfEachKind) {
    ASSERT_TRUE(Resources::setRoot(BF_RESOURCE_FIXTURES));
    auto clip = ResourceManager::LoadAsset<engine::AudioClip>("Audio/blast");
    ASSERT_NE(clip, nullptr);
    // A repeated load must give the same object, not a second copy.
    EXPECT_EQ(ResourceManager::LoadAsset<engine::AudioClip>("Audio/blast"), clip);
    auto mat = ResourceManager::LoadAsset<engine::Material>("Shader/Gray");
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(ResourceManager::LoadAllAssets<engine::Texture>("Textures").size(), 3u);
    ResourceManager::UnloadAsset(clip);
    // Unloading takes effect at once, even though the test still holds clip.
    EXPECT_FALSE(Resources::isLoaded<engine::AudioClip>("Audio/blast"));

    // Starts only here, so the count covers the failed load alone: a null result and exactly one
    // message.
    bftest::LogCapture log;
    EXPECT_EQ(ResourceManager::LoadAsset<engine::TextAsset>("Nope"), nullptr);
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(ResourceManagerTest, TemplatesComeBackAsTheDormantObject) {
    ASSERT_TRUE(Resources::setRoot(BF_TEMPLATE_FIXTURES));
    engine::SceneObject* spark = ResourceManager::LoadAsset<engine::SceneObject>("Widget/Portal");
    ASSERT_NE(spark, nullptr);
    // The loaded template itself stays inactive; only the copy made from it below is active, and
    // it keeps the template's name, children and position.
    EXPECT_FALSE(spark->activeInHierarchy());
    engine::SceneObject* copy = engine::instantiate(*spark);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Portal");
    EXPECT_EQ(copy->childCount(), 2u);
    EXPECT_EQ(copy->transform()->position(), glm::vec3(0, 0, 4));
    EXPECT_TRUE(copy->activeInHierarchy());

    auto request = ResourceManager::LoadAssetAsync<engine::SceneObject>("Widget/Portal");
    frames(1);
    ASSERT_TRUE(request->isDone());
    // The asynchronous path must deliver the very object the direct load returned, here after one
    // frame.
    EXPECT_EQ(request->asset().get(), spark);

    ResourceManager::UnloadAsset(spark);
    EXPECT_FALSE(Templates::isLoaded("Widget/Portal"));
    // Copies do not depend on the template, so unloading it leaves them alive.
    EXPECT_TRUE(copy->alive());
}

}  // namespace
