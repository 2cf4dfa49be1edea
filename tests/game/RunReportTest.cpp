// [game][report] The run report counts what reaches the log's exception channel: random play
// under the sanitizers passes only when it stays at 0.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/RunReport.h"
#include "tests/support/EngineFixture.h"

namespace {

class Throws : public engine::ComponentBase<Throws> {
  public:
    void Update() override { throw std::runtime_error("update went wrong"); }
};

class RunReportTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        bftest::EngineTest::SetUp();
        RunReport::CountExceptions();
        RunReport::CountExceptions();  // a second call adds no second listener
    }
};

TEST_F(RunReportTest, AThrowingCallbackIsCountedAndOtherChannelsAreNot) {
    const int64_t before = RunReport::ExceptionCount();
    engine::log::error("an error is no exception");
    engine::log::warning("nor a warning");
    EXPECT_EQ(RunReport::ExceptionCount(), before);

    engine::SceneObject::create("Thrower")->addComponent<Throws>();
    frames(3);
    EXPECT_EQ(RunReport::ExceptionCount(), before + 3) << "once per frame, the frame going on";
    bool named = false;
    for (const std::string& m : RunReport::ExceptionMessages())
        named = named || m.find("update went wrong") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(RunReportTest, OnlyTheFirstFewMessagesAreKept) {
    for (int i = 0; i < 12; ++i) engine::log::exception("exception " + std::to_string(i));
    EXPECT_GE(RunReport::ExceptionCount(), 12);
    EXPECT_EQ(RunReport::ExceptionMessages().size(), 5u);
}

}  // namespace
