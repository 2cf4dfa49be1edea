// [core][attribution] The attribution start as the SDK sees it (no debug, the key from the
// setting, an empty application id, started, conversion data asked for the receiver object), and
// the handler's two log lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/AttributionSdk.h"
#include "core/AttributionService.h"
#include "core/DesktopAttributionSdk.h"
#include "core/GameConfig.h"
#include "engine/core/Engine.h"
#include "framework/core/Log.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class AttributionServiceTest : public bftest::EngineTest {
  protected:
    // The SDK is taken out first, so none that reads the file is installed when the file is
    // deleted and the engine shuts down. Removing a file that was never written does no harm.
    void TearDown() override {
        AttributionSdk::install(nullptr);
        std::remove(file_.c_str());
        EngineTest::TearDown();
    }
    // The temporary stream closes at the end of its statement, so the contents are on disk before
    // the SDK is made. install takes ownership; the returned pointer is for looking at the SDK and
    // ends with the next install.
    DesktopAttributionSdk* useFile(const std::string& contents) {
        std::ofstream(file_) << contents;
        auto sdk = std::make_unique<DesktopAttributionSdk>(file_);
        DesktopAttributionSdk* raw = sdk.get();
        AttributionSdk::install(std::move(sdk));
        return raw;
    }
    std::string file_ = ::testing::TempDir() + "attribution-data.json";
};

TEST_F(AttributionServiceTest, TheServiceStartsWithTheSettingKeyAndNoDebug) {
    DesktopAttributionSdk* sdk = useFile("{}");
    AttributionService::Start();
    EXPECT_FALSE(sdk->debug());
    EXPECT_TRUE(sdk->initialised());
    EXPECT_TRUE(sdk->started());
    EXPECT_EQ(sdk->appId(), "");
    EXPECT_EQ(sdk->devKey(), GameConfig::AttributionDevKey());
    EXPECT_NE(engine::findObject(AttributionService::kReceiverName), nullptr);
}

// The log level is raised so that the Info line gets through, and it is put back at the end
// because it is shared by the whole program.
TEST_F(AttributionServiceTest, ConversionDataIsLoggedAndParsed) {
    auto previous = BaseFramework::Log::logLevel;
    BaseFramework::Log::logLevel = BaseFramework::LogLevel::Verbose;
    struct Case {
        const char* data;
        bool parses;
    };
    for (Case c :
         {Case{R"({"af_status":"Organic","is_first_launch":true})", true}, Case{"{not json", false}}) {
        // Gives the second case a fresh engine instead of the state the first Start left behind.
        engine::Engine::reset();
        useFile(c.data);
        bftest::LogCapture log;
        AttributionService::Start();
        // The raw text is logged in both cases, so broken data can still be read in the log next
        // to the parse error.
        EXPECT_TRUE(log.contains(engine::LogChannel::Info, std::string("[Attribution] config:") + c.data))
            << c.data;
        EXPECT_EQ(log.contains(engine::LogChannel::Error, "[Attribution] Convert string to json failse: "),
                  !c.parses)
            << c.data;
    }
    BaseFramework::Log::logLevel = previous;
}

// An empty path stands for having no data file. Start must still run through, and the handler's
// "config:" line must not appear.
TEST_F(AttributionServiceTest, WithoutADataFileNothingArrives) {
    AttributionSdk::install(std::make_unique<DesktopAttributionSdk>(""));
    bftest::LogCapture log;
    AttributionService::Start();
    EXPECT_FALSE(log.contains(engine::LogChannel::Info, "config:"));
}

}  // namespace
