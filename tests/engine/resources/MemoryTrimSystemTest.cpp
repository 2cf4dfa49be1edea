// [engine][resources] Free memory goes back to the system once loading settles.

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/resources/MemoryTrimSystem.h"
#include "tests/engine/resources/ResourceTestBase.h"

using namespace engine;

namespace bftest {
namespace {

class MemoryTrimTest : public ResourceTest {
  protected:
    MemoryTrimSystem system{[this] { ++calls; }};
    int calls = 0;
    void frames(int n) {
        for (int i = 0; i < n; ++i) system.onEndOfFrame();
    }
    // Whatever was loaded before the test is trimmed away first.
    void settle() {
        frames(MemoryTrimSystem::kQuietFrames + 1);
        calls = 0;
    }
};

TEST_F(MemoryTrimTest, OneTrimASecondAfterTheLastLoad) {
    settle();
    ASSERT_TRUE(Resources::load<Texture>("Textures/Red"));
    frames(MemoryTrimSystem::kQuietFrames);
    EXPECT_EQ(calls, 0) << "not while the load may go on";
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(5 * MemoryTrimSystem::kQuietFrames);
    EXPECT_EQ(calls, 1) << "nothing was loaded since";
}

TEST_F(MemoryTrimTest, LoadsOneAFrameWaitForTheLastAndCachedOnesCountForNothing) {
    settle();
    ASSERT_TRUE(Resources::load<Texture>("Textures/Red"));
    for (int i = 0; i < MemoryTrimSystem::kQuietFrames - 1; ++i) frames(1);
    ASSERT_TRUE(Resources::load<Texture>("Textures/Sub/Blue"));
    frames(MemoryTrimSystem::kQuietFrames);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    // From the cache: no file read, so nothing new to give back.
    ASSERT_TRUE(Resources::load<Texture>("Textures/Red"));
    frames(3 * MemoryTrimSystem::kQuietFrames);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace bftest
