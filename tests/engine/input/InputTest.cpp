/*
 * Queues raw key and touch events, directly or from a script, then steps frames and reads the
 * state the game would see. A push changes nothing until the next frame, and a second change of
 * the same key or finger waits for the frame after that, so the order of pushes and frames() calls
 * is what these tests are about. The script parser is also tested alone, and the recording test
 * ties the parts together by writing a script, parsing it and playing it back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public bftest::EngineTest {
  protected:
    // The base set-up has to come first. The result of get() is dropped: the call is there to have
    // the input system in place before the first frame, and the recording test repeats it after
    // resetting the engine.
    void SetUp() override {
        EngineTest::SetUp();
        InputSystem::get();
    }
    // Frames without a touch add nothing, so the result can be shorter than n: the 8 frames of the
    // tap below give 6 phases.
    std::vector<TouchPhase> phasesOverFrames(int n) {
        std::vector<TouchPhase> out;
        for (int i = 0; i < n; ++i) {
            frames(1);
            if (Input::touchCount() > 0) out.push_back(Input::getTouch(0).phase);
        }
        return out;
    }
};

TEST_F(InputTest, ScriptedTouchGoesThroughEveryPhaseOnce) {
    std::string error;
    // The times are seconds. 0.0333 is just under one frame of 1/30 s, so the touch begins on
    // frame 1; a value just above it would have to wait for frame 2.
    auto events = parseInputScript(
        "# a tap with a drag\n"
        "0.0333 touch 0 down 100 200\n"
        "0.1 touch 0 move 110 200\n"
        "0.2 touch 0 up 110 200\n",
        error);
    // Has to stop the test on failure, because the result is dereferenced next.
    ASSERT_TRUE(events) << error;
    playInputScript(std::make_shared<InputScript>(*events));
    auto phases = phasesOverFrames(8);
    // down at frame 1, still at 2, moved at 3, still until 6, ended at 6, then gone.
    std::vector<TouchPhase> expected{TouchPhase::Began,      TouchPhase::Stationary, TouchPhase::Moved,
                                     TouchPhase::Stationary, TouchPhase::Stationary, TouchPhase::Ended};
    EXPECT_EQ(phases, expected);
}

TEST_F(InputTest, DownAndUpInOneFrameAreReportedOnConsecutiveFrames) {
    // Events keep their order: whatever follows a change that must wait waits too.
    Input::pushKey(KeyCode::Escape, true);
    Input::pushKey(KeyCode::Escape, false);
    Input::pushTouch(3, RawTouch::Down, {5, 5});
    Input::pushTouch(3, RawTouch::Up, {5, 5});
    // Frame 1 takes the key press. The release has to wait, and both touch events queued behind it
    // wait with it, although the finger itself would be free to go down.
    frames(1);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::touchCount(), 0);
    frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).fingerId, 3);
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));  // the up of the same frame comes one frame later
    // The lift was held back in frame 2, where the finger had just gone down. The ended touch is
    // still reported for this one frame and is gone in the next.
    frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
    frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SeveralMovesInOneFrameAddUpAndFingersStayInIdOrder) {
    Input::pushTouch(2, RawTouch::Down, {0, 0});
    Input::pushTouch(1, RawTouch::Down, {50, 50});
    frames(1);
    // Two moves in one frame give one report: the last position, and a delta of (10, 0) + (5, 5) =
    // (15, 5). The raw position stays where the finger went down.
    Input::pushTouch(2, RawTouch::Move, {10, 0});
    Input::pushTouch(2, RawTouch::Move, {15, 5});
    frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 1 comes first although finger 2 was pressed before it.
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
    Touch t = Input::getTouch(1);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, glm::vec2(15, 5));
    EXPECT_EQ(t.deltaPosition, glm::vec2(15, 5));
    EXPECT_EQ(t.rawPosition, glm::vec2(0, 0));
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, MoveOfAnUnknownFingerIsIgnored) {
    Input::pushTouch(7, RawTouch::Move, {1, 1});
    Input::pushTouch(7, RawTouch::Up, {1, 1});
    // Two frames, so that an event held back from the first would still show up.
    frames(2);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputScriptTest, MalformedScriptsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"x touch 0 down 1 2", "line 1: bad time"},
                   Case{"1 touch 0 hover 1 2", "line 1: unknown touch phase"},
                   Case{"# ok\n1 key Nope down", "line 2: unknown key"},
                   Case{"2 key A down\n1 key A up", "line 2: times"},
                   Case{"1 touch -1 down 1 2", "line 1: bad finger"}, Case{"1 jump", "line 1: expected"},
                   // Times and positions that are not finite numbers, which from_chars reads happily.
                   Case{"nan key A down", "line 1: bad time"}, Case{"inf key A down", "line 1: bad time"},
                   Case{"2 key A down\nnan key A up\n1 key A down", "line 2: bad time"},
                   Case{"1 touch 0 down nan 2", "line 1: bad position"},
                   Case{"1 touch 0 down 1 -inf", "line 1: bad position"}}) {
        std::string error;
        EXPECT_FALSE(parseInputScript(c.text, error)) << c.text;
        // True only if the message begins with the expected text; the rest of the wording is free.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

TEST_F(InputTest, RecordingReplaysToTheSameEvents) {
    std::string path = ::testing::TempDir() + "/input-record.txt";
    std::string error;
    ASSERT_TRUE(startInputRecording(path, error)) << error;
    // Two empty frames put the first event on frame 3, so the replay is right only if the times
    // were recorded and not just the order.
    frames(2);
    Input::pushTouch(0, RawTouch::Down, {10, 20});
    frames(1);
    Input::pushKey(KeyCode::Space, true);
    Input::pushTouch(0, RawTouch::Move, {30, 40});
    frames(1);
    Input::pushTouch(0, RawTouch::Up, {30, 40});
    Input::pushKey(KeyCode::Space, false);
    frames(2);
    // Stopped before the file is read back.
    stopInputRecording();

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto events = parseInputScript(text.str(), error);
    ASSERT_TRUE(events) << error;
    // Touch down, key down, move, touch up, key up.
    ASSERT_EQ(events->size(), 5u);

    // Starts the frame count again from 0, so that the replayed frames carry the same numbers as
    // the recorded ones.
    engine::Engine::reset();
    InputSystem::get();
    playInputScript(std::make_shared<InputScript>(*events));
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        std::string s = std::to_string(Time::frameCount()) + ":";
        for (auto& t : Input::touches())
            s += std::to_string(static_cast<int>(t.phase)) + "@" + std::to_string(t.position.x);
        if (Input::getKeyDown(KeyCode::Space)) s += "+space";
        if (Input::getKeyUp(KeyCode::Space)) s += "-space";
        seen.push_back(s);
    }
    std::vector<std::string> expected{
        "1:", "2:", "3:0@10.000000", "4:1@30.000000+space", "5:3@30.000000-space", "6:"};
    EXPECT_EQ(seen, expected);
    std::remove(path.c_str());
}

}  // namespace
