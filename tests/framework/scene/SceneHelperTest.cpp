/*
 * Drives scene switches through SceneHelper and checks what a caller can observe: callback order,
 * the frame an event falls in, the scene names, the loading flag and the log. Set-up puts the
 * engine in "hall", a test then calls LoadScene and steps the engine with frames(), since a load
 * ends in a later frame than the call. An empty WaitSequence lets the switch begin inside the
 * call, while a WaitFunc holds it until the test runs the continuation.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/coroutine/CoroutineTaskManager.h"
#include "framework/scene/SceneHelper.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace BaseFramework;

namespace {

class SceneHelperTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::registerScene("hall",
                                            [](engine::Scene&) { engine::SceneObject::create("HallRoot"); });
        engine::SceneManager::registerScene("level",
                                            [](engine::Scene&) { engine::SceneObject::create("LevelRoot"); });
        engine::SceneManager::loadScene("hall");
        helper = SceneHelper::instance();
    }
    void TearDown() override {
        frames(120);  // let any switch finish before the next test
        EngineTest::TearDown();
    }
    // Stamps an event with the current frame number, so comparing the log checks both the order
    // and the timing.
    std::string frameMark(const std::string& what) {
        return what + "@" + std::to_string(engine::Time::frameCount());
    }
    SceneHelper* helper = nullptr;
};

TEST_F(SceneHelperTest, OrderOfCallbacksNotificationsAndActivation) {
    std::vector<std::string> log;
    auto before = helper->AddBeforeSceneChange([&](const std::string& a, const std::string& b) {
        log.push_back(frameMark("before " + a + ">" + b));
    });
    auto after = helper->AddAfterSceneChange([&](const std::string& a, const std::string& b) {
        log.push_back(frameMark("after " + a + ">" + b));
    });
    bftest::LogCapture cap;
    helper->LoadScene(
        "level", 0.0f, [&] { log.push_back(frameMark("start")); }, [&] { log.push_back(frameMark("end")); },
        SceneHelper::WaitSequence());
    // No frame has been stepped yet, so both entries must come from inside LoadScene itself.
    EXPECT_EQ(log, (std::vector<std::string>{"before hall>level@0", "start@0"}));
    frames(10);
    // Fatal on purpose, because the next lines index log[2] and log[3].
    ASSERT_GE(log.size(), 4u);
    // The prefix "after hall>level@" is 17 characters long, so substr(17) below is the bare frame
    // number; the exact frame is left open.
    EXPECT_EQ(log[2].substr(0, 17), "after hall>level@");
    EXPECT_EQ(log[3].substr(0, 4), "end@");
    EXPECT_EQ(log[2].substr(17), log[3].substr(4));  // same frame
    EXPECT_EQ(helper->CurrentSceneName(), "level");
    EXPECT_EQ(helper->LastSceneName(), "hall");
    EXPECT_FALSE(helper->IsLoading());
    EXPECT_TRUE(cap.contains(engine::LogChannel::Info, "[SceneHelper] switch to level start time:0"));
    EXPECT_TRUE(cap.contains(engine::LogChannel::Info, "[SceneHelper] switch to level end time:"));
    // The callbacks hold a reference to the local log, and TearDown still steps 120 frames after
    // it is destroyed.
    helper->RemoveBeforeSceneChange(before);
    helper->RemoveAfterSceneChange(after);
}

TEST_F(SceneHelperTest, MinimumTimeHoldsActivationInRealTime) {
    std::int64_t endFrame = -1;
    helper->LoadScene(
        "level", 2.0f, nullptr, [&] { endFrame = engine::Time::frameCount(); }, SceneHelper::WaitSequence());
    // 59 frames come to about 1.97 s, just short of the minimum.
    frames(59);
    EXPECT_EQ(endFrame, -1);
    EXPECT_TRUE(helper->IsLoading());
    frames(1);  // 60 frames of 1/30 s = 2 s
    EXPECT_EQ(endFrame, 60);
    frames(1);
    EXPECT_EQ(helper->CurrentSceneName(), "level");
}

TEST_F(SceneHelperTest, SecondCallBeforeTheLoaderStartsIsTakenDuringLoadingIgnored) {
    int ends = 0;
    helper->LoadScene(
        "level", 1.0f, nullptr, [&] { ++ends; }, SceneHelper::WaitSequence());
    helper->LoadScene(
        "level", 1.0f, nullptr, [&] { ++ends; }, SceneHelper::WaitSequence());  // loader not started yet
    frames(2);
    EXPECT_TRUE(helper->IsLoading());
    // Adding 100 makes a wrongly accepted call stand out: the final count would be 102 instead of
    // 2.
    helper->LoadScene(
        "hall", 0.0f, nullptr, [&] { ends += 100; }, SceneHelper::WaitSequence());  // ignored
    frames(60);
    EXPECT_EQ(ends, 2);
}

TEST_F(SceneHelperTest, ContinuationWaitStartsTheSwitchWhenCalled) {
    std::function<void()> proceed;
    bool started = false;
    helper->LoadScene(
        "level", 0.0f, [&] { started = true; }, nullptr,
        SceneHelper::WaitFunc([&](std::function<void()> go) { proceed = std::move(go); }));
    frames(5);
    EXPECT_FALSE(started);
    // Calling an empty std::function throws, so the test stops here if no continuation was handed
    // over.
    ASSERT_TRUE(proceed);
    // The start callback must run within this call, as no frame passes before the check.
    proceed();
    EXPECT_TRUE(started);
    frames(5);
    EXPECT_EQ(helper->CurrentSceneName(), "level");
}

TEST_F(SceneHelperTest, UnknownSceneEndsTheSwitchInsteadOfHanging) {
    bftest::LogCapture cap;
    helper->LoadScene("nowhere");
    frames(5);
    EXPECT_FALSE(helper->IsLoading());
    EXPECT_TRUE(cap.contains(engine::LogChannel::Error, "[SceneHelper] switch to nowhere failed"));
    helper->LoadScene("level");  // the helper is usable again
    frames(5);
    EXPECT_EQ(helper->CurrentSceneName(), "level");
}

}  // namespace
