#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/RunLoop.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

class RunLoopTest : public bftest::EngineTest {
  protected:
    void TearDown() override {
        engine::Application::notifyFocus(true);
        engine::Application::notifyPause(false);
        EngineTest::TearDown();
    }
};

// A minimised or unfocused window holds the game: no frames run and game time stands still, while
// events keep being pumped so that the window can come back.
TEST_F(RunLoopTest, HoldsFramesWhileInactiveAndGoesOnAfterwards) {
    struct Case {
        const char* what;
        bool loseFocus;
        bool pause;
    };
    for (Case c : {Case{"focus lost", true, false}, Case{"minimised", false, true}}) {
        SCOPED_TRACE(c.what);
        engine::Engine::reset();
        engine::RunOptions run;
        run.holdWhileInactive = true;
        run.idleSleep = 0.0f;
        run.maxFrames = 10;
        int pumps = 0;
        run.beforeFrame = [&] {
            ++pumps;
            if (pumps == 3) {
                if (c.loseFocus) engine::Application::notifyFocus(false);
                if (c.pause) engine::Application::notifyPause(true);
            }
            if (pumps == 8) {
                engine::Application::notifyFocus(true);
                engine::Application::notifyPause(false);
            }
            return true;
        };
        EXPECT_EQ(engine::runLoop(run), 10);
        // Pumps 3 to 7 ran no frame: 5 held, 10 run.
        EXPECT_EQ(pumps, 15);
        EXPECT_EQ(engine::Time::frameCount(), 10);
        EXPECT_NEAR(engine::Time::time(), 10.0 / 30.0, 1e-4);
    }
}

TEST_F(RunLoopTest, WithoutTheOptionAnInactiveAppKeepsRunning) {
    engine::Application::notifyFocus(false);
    engine::RunOptions run;
    run.maxFrames = 4;
    EXPECT_EQ(engine::runLoop(run), 4);
    EXPECT_EQ(engine::Time::frameCount(), 4);
}

}  // namespace
