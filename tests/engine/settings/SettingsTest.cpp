// [engine][settings] Shipped defaults, the player's override, typed getters and broken files.
#include "engine/settings/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "tests/support/LogCapture.h"

using engine::LogChannel;
using engine::Settings;

namespace {

// BF_SOURCE_DIR wins when it is set. Otherwise four steps up from this source file lead through
// settings, engine and tests to the root of the tree.
std::filesystem::path sourceRoot() {
    if (const char* dir = std::getenv("BF_SOURCE_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

// Gives every test a temporary folder of its own, so files written by one test are not seen by
// another.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "bf-settings-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so the buffer must be writable and
        // holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path write(const std::string& name, const std::string& text) {
        auto path = root_ / name;
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before its path is returned. Binary mode keeps the bytes as given. The folder
        // must already exist.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path root_;
};

}  // namespace

TEST_F(SettingsTest, TheShippedFileHoldsEveryKeyInItsShapeAndLogsNone) {
    bftest::LogCapture log;
    // There is no none.json, and the empty log expected below shows that a missing player's file
    // is normal and not worth a line.
    auto settings = Settings::load(sourceRoot() / "resources/Settings/settings.json", root_ / "none.json");
    const std::string devKey = settings.getString("AttributionDevKey");
    const std::string bundleKey = settings.getString("AssetBundleKey");
    EXPECT_EQ(devKey.size(), 22u);
    // isalnum is undefined for negative values, which a plain char may have; hence the cast.
    for (char c : devKey) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    EXPECT_EQ(bundleKey.size(), 32u);
    // Accepts the printable ASCII characters from 33 to 126, leaving out the space.
    for (char c : bundleKey) EXPECT_TRUE(c > ' ' && c < 127) << c;
    EXPECT_EQ(settings.getString("WEB_TIME_URL"), "http://127.0.0.1:8080/");
    EXPECT_TRUE(settings.has(Settings::kDataDirKey));
    EXPECT_EQ(settings.getString(Settings::kDataDirKey, "unset"), "");
    // The message after << is built only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
}

// Each getter takes the player's value when it has the right type and falls back to the shipped
// one otherwise. Null counts as not set and stays silent, while a wrong type is warned about.
TEST_F(SettingsTest, ThePlayersFileOverridesKeyByKey) {
    auto defaults =
        write("defaults.json", R"({"url": "http://a/", "volume": 0.5, "retries": 3, "debug": false,
                                              "port": 80, "name": "shipped"})");
    struct Case {
        const char* name;
        std::string user;
        std::string url;
        double volume;
        std::int64_t retries;
        bool debug;
        std::string warning;  // a wrong-type line expected in the log, naming this key
    };
    // Conversion works in one direction only: 1 is accepted as a double, but 2.5 is not cut to an
    // integer. 18446744073709551615 is one less than 2 to the 64th and does not fit a signed
    // 64-bit value, whose largest is 9223372036854775807.
    const std::vector<Case> cases = {
        {"no override", "{}", "http://a/", 0.5, 3, false, ""},
        {"overrides", R"({"url": "http://b/", "retries": 5, "debug": true})", "http://b/", 0.5, 5, true, ""},
        {"null keeps the shipped value", R"({"url": null})", "http://a/", 0.5, 3, false, ""},
        {"wrong type falls back to shipped", R"({"url": 5})", "http://a/", 0.5, 3, false, "url"},
        {"an integer is a number", R"({"volume": 1})", "http://a/", 1.0, 3, false, ""},
        {"a fraction is not an integer", R"({"retries": 2.5})", "http://a/", 0.5, 3, false, "retries"},
        {"too big for an integer", R"({"retries": 18446744073709551615})", "http://a/", 0.5, 3, false,
         "retries"},
        {"text is not a truth value", R"({"debug": "true"})", "http://a/", 0.5, 3, false, "debug"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto user = write("user.json", c.user);
        bftest::LogCapture log;
        auto settings = Settings::load(defaults, user);
        EXPECT_EQ(settings.getString("url"), c.url);
        EXPECT_EQ(settings.getDouble("volume"), c.volume);
        EXPECT_EQ(settings.getInt("retries"), c.retries);
        // The default differs from the shipped false on purpose. A rejected "true" must lead to
        // the shipped value, not straight to the caller's default.
        EXPECT_EQ(settings.getBool("debug", true), c.debug);
        EXPECT_EQ(settings.getString("name"), "shipped");
        auto warnings = log.lines(LogChannel::Warning);
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        // The key is looked for with its quotes, so a word of the message that happens to match
        // does not count.
        EXPECT_NE(warnings[0].find("\"" + c.warning + "\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(user.string()), std::string::npos) << warnings[0];
        // Asking again does not repeat the line.
        settings.getString("url");
        settings.getInt("retries");
        settings.getBool("debug");
        // All three getters are asked again so that whichever one warned is covered; the count
        // must stay at one.
        EXPECT_EQ(log.lines(LogChannel::Warning).size(), 1u);
    }
}

TEST_F(SettingsTest, AValueOfTheWrongTypeEverywhereGivesTheCallersDefault) {
    auto defaults = write("defaults.json", R"({"port": "eighty", "only user": 1})");
    auto user = write("user.json", R"({"port": [80], "extra": "from user"})");
    bftest::LogCapture log;
    auto settings = Settings::load(defaults, user);
    // The player's [80] is tried first, then the shipped "eighty". Neither is an integer, so 8080
    // is returned.
    EXPECT_EQ(settings.getInt("port", 8080), 8080);
    EXPECT_EQ(log.lines(LogChannel::Warning).size(), 2u) << "one line for each file";
    // A key need not exist in the shipped file to be read from the player's.
    EXPECT_EQ(settings.getString("extra"), "from user");
    EXPECT_EQ(settings.getString("missing", "fallback"), "fallback");
    EXPECT_FALSE(settings.has("missing"));
}

TEST_F(SettingsTest, AMalformedFileIsNamedInTheLogAndIgnoredWithoutQuotingIt) {
    auto defaults = write("defaults.json", R"({"AssetBundleKey": "shipped-key", "n": 1})");
    struct Case {
        const char* name;
        std::string text;
    };
    // SECRETPART marks the contents and must not turn up in the log. In the last row the S ends
    // the hex escape; a letter from A to F there would be taken as part of it.
    const Case cases[] = {
        {"cut short", R"({"AssetBundleKey": "SECRETPART)"},
        {"bad literal", R"({"AssetBundleKey": SECRETPART})"},
        {"not an object", R"(["SECRETPART"])"},
        {"empty", ""},
        {"not UTF-8", "{\"k\": \"\xff\xfeSECRETPART\"}"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto user = write("user.json", c.text);
        bftest::LogCapture log;
        auto settings = Settings::load(defaults, user);
        auto errors = log.lines(LogChannel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(user.string()), std::string::npos) << errors[0];
        // Error text that quotes the piece it stumbled over would put a key into the log.
        EXPECT_EQ(errors[0].find("SECRETPART"), std::string::npos) << errors[0];
        // The broken file is dropped as a whole and the shipped values stay in force.
        EXPECT_EQ(settings.getString("AssetBundleKey"), "shipped-key");
        EXPECT_EQ(settings.getInt("n"), 1);
    }
}

TEST_F(SettingsTest, BrokenOrMissingShippedDefaultsLeaveTheCallersDefaults) {
    struct Case {
        const char* name;
        bool create;
        std::string text;
        LogChannel channel;
    };
    // 1e999 is past the largest double, about 1.8e308. The long text has 2097152 characters and
    // goes beyond the accepted file size. A missing file is only a warning, whereas one that is
    // there but unusable is an error.
    const Case cases[] = {
        {"malformed", true, "{oops", LogChannel::Error},
        {"number past a double", true, "{\"k\": 1e999}", LogChannel::Error},
        {"too large", true, "{\"k\": \"" + std::string(1 << 21, 'x') + "\"}", LogChannel::Error},
        {"missing", false, "", LogChannel::Warning},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = root_ / "defaults.json";
        // The file of the row before would otherwise still be there when the "missing" row runs.
        std::filesystem::remove(path);
        if (c.create) write("defaults.json", c.text);
        bftest::LogCapture log;
        auto settings = Settings::load(path, root_ / "absent.json");
        EXPECT_EQ(settings.getString("k", "d"), "d");
        // The player's file is absent too but adds no line, so the single entry belongs to the
        // defaults.
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].channel, c.channel);
        EXPECT_NE(log.entries()[0].message.find(path.string()), std::string::npos);
    }
}

TEST_F(SettingsTest, TheStandardOverrideLivesInTheConfigFolder) {
    auto defaults = write("defaults.json", R"({"WEB_TIME_URL": "http://127.0.0.1:8080/"})");
    // Opening a file for writing does not create its folders, so they must exist before write is
    // called.
    std::filesystem::create_directories(root_ / "cfg" / "blastfield");
    write("cfg/blastfield/settings.json", R"({"WEB_TIME_URL": "http://127.0.0.1:9090/"})");
    auto env = [this](const char* name) -> std::optional<std::string> {
        // Comparing the bare pointers would compare addresses, not the text of the names.
        if (std::string_view(name) == "XDG_CONFIG_HOME") return (root_ / "cfg").string();
        return std::nullopt;
    };
    auto settings = Settings::loadStandard(defaults, env);
    EXPECT_EQ(settings.userFile(), root_ / "cfg" / "blastfield" / "settings.json");
    EXPECT_EQ(settings.getString("WEB_TIME_URL"), "http://127.0.0.1:9090/");

    // With no variable set there is no config folder to look in, and the shipped value remains.
    auto noHome = Settings::loadStandard(defaults, [](const char*) { return std::optional<std::string>(); });
    EXPECT_EQ(noHome.getString("WEB_TIME_URL"), "http://127.0.0.1:8080/");
}

TEST_F(SettingsTest, TheInstalledSettingsAreWhatInstanceGives) {
    auto defaults = write("defaults.json", R"({"k": "v"})");
    Settings::install(Settings::load(defaults, {}));
    EXPECT_EQ(Settings::instance().getString("k"), "v");
    // The installed settings are shared by the whole process. Putting empty ones back keeps "k"
    // from leaking into tests that run later.
    Settings::install(Settings());
    EXPECT_EQ(Settings::instance().getString("k", "none"), "none");
}
