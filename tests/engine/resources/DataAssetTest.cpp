// [engine][resources] typed data assets that read themselves from JSON

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonValues.h"
#include "tests/engine/resources/ResourceTestBase.h"

namespace {

using bftest::LogCapture;
using bftest::ResourceTest;
using engine::LogChannel;
using engine::Resources;

// A small data type reads itself from JSON, and the tests load it through Resources to check
// caching and error reports. Resources::loadData finds the file and calls the type's fromJson,
// which returns the object, or null with a reason in error. The loader puts the file's path before
// that reason when it logs the failure.
struct ScreenSetting {
    int referenceWidth = 0, referenceHeight = 0;
    static std::shared_ptr<ScreenSetting> fromJson(const nlohmann::json& doc, std::string& error) {
        auto s = std::make_shared<ScreenSetting>();
        // Both fields are required. The object is returned only when both were read, so a caller
        // never gets a half-filled one.
        if (!engine::JsonValues::readInt(doc, "referenceWidth", s->referenceWidth) ||
            !engine::JsonValues::readInt(doc, "referenceHeight", s->referenceHeight)) {
            error = "expected integer referenceWidth and referenceHeight";
            return nullptr;
        }
        return s;
    }
};

TEST_F(ResourceTest, DataAssetIsReadByItsTypeAndCached) {
    auto setting = Resources::loadData<ScreenSetting>("AssetsRes/ScreenSetting");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->referenceWidth, 750);
    EXPECT_EQ(setting->referenceHeight, 1334);
    auto reads = Resources::fileLoads();
    // The doubled slash is tidied away before the cache lookup, so this finds the same object and
    // the count of file reads stays unchanged.
    EXPECT_EQ(Resources::loadData<ScreenSetting>("AssetsRes//ScreenSetting"), setting);
    EXPECT_EQ(Resources::fileLoads(), reads);
    EXPECT_EQ(Resources::pathOf(setting.get()), "AssetsRes/ScreenSetting");
    // Unloading works from the object itself, without its path.
    EXPECT_TRUE(Resources::unload(setting));
}

TEST_F(ResourceTest, DataAssetFailuresAreOneLineEach) {
    LogCapture log;
    EXPECT_EQ(Resources::loadData<ScreenSetting>("AssetsRes/Nope"), nullptr);
    EXPECT_EQ(Resources::loadData<ScreenSetting>("AssetsRes/BadSetting"), nullptr);
    EXPECT_EQ(Resources::loadData<ScreenSetting>("../AssetsRes/ScreenSetting"), nullptr);
    EXPECT_EQ(log.entries().size(), 3u);
    // A missing file is only a warning, while bad content and a path leading out of the resource
    // root are errors.
    EXPECT_TRUE(log.contains(LogChannel::Warning, "\"AssetsRes/Nope\": not found"));
    EXPECT_TRUE(log.contains(LogChannel::Error, "AssetsRes/BadSetting.asset.json: expected integer"));
    EXPECT_TRUE(log.contains(LogChannel::Error, "climbs out"));
}

}  // namespace
