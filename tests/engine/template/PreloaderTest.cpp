// [engine][template] the read-ahead of templates and sounds while a loading screen is up

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/template/Preloader.h"
#include "tests/engine/template/TemplateTestBase.h"

namespace {

using bftest::LogCapture;
using bftest::TemplateTest;
using engine::LogChannel;
using engine::Preloader;
using engine::Resources;
using engine::Templates;
using Kind = engine::Preloader::Item::Kind;

// Counts as 0 when the engine has no Preloader system, so a test can ask before anything has been
// queued.
size_t pending() {
    Preloader* p = engine::Engine::instance().getSystem<Preloader>();
    return p ? p->pending() : 0;
}

TEST(PreloaderParse, ReadsTemplatesThenAtlasesThenSounds) {
    std::string error;
    // The keys stand in the opposite order to the expected items, so the order of loading comes
    // from the parser and not from the list. Within one key the order of the list is kept.
    auto items = Preloader::parse(
        nlohmann::json::parse(
            R"({"audioClips": ["Audio/blast"], "spriteAtlases": ["Icons"], "templates": ["A", "B/C"]})"),
        error);
    ASSERT_TRUE(items) << error;
    EXPECT_EQ(*items, (std::vector<Preloader::Item>{{Kind::Template, "A"},
                                                    {Kind::Template, "B/C"},
                                                    {Kind::SpriteAtlas, "Icons"},
                                                    {Kind::AudioClip, "Audio/blast"}}));
    // A list with no keys is valid: parse succeeds with zero items, which differs from the empty
    // result it gives on an error.
    EXPECT_TRUE(Preloader::parse(nlohmann::json::object(), error)->empty());
}

TEST(PreloaderParse, RefusesListsOfAnotherShape) {
    struct Case {
        const char* list;
        const char* error;
    };
    // An unknown key is an error instead of being ignored, so the misspelt "template" is reported
    // and its items are not silently lost. The expected text needs only to be part of the message.
    for (const Case& c : {
             Case{R"(["A"])", "not a JSON object"},
             Case{R"({"template": ["A"]})", "unknown key \"template\""},
             Case{R"({"templates": "A"})", "\"templates\" is not a list"},
             Case{R"({"audioClips": [3]})", "\"audioClips\" holds 3"},
             Case{R"({"templates": [""]})", "holds \"\", not a resource path"},
         }) {
        std::string error;
        EXPECT_FALSE(Preloader::parse(nlohmann::json::parse(c.list), error)) << c.list;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.list << ": " << error;
    }
}

// The queue holds Player, House and the sound, and each frame takes one from the front: 3 pending,
// then 2, then 1, then 0.
TEST_F(TemplateTest, PreloaderLoadsOneItemPerFrameInOrder) {
    ASSERT_TRUE(Preloader::start("Settings/preload"));
    EXPECT_EQ(pending(), 3u);
    EXPECT_FALSE(Templates::isLoaded("Character/Player"));  // nothing before the first frame
    frames(1);
    EXPECT_TRUE(Templates::isLoaded("Character/Player"));
    EXPECT_FALSE(Templates::isLoaded("Building/House"));
    frames(1);
    EXPECT_TRUE(Templates::isLoaded("Building/House"));
    EXPECT_EQ(pending(), 1u);
    frames(1);
    EXPECT_TRUE(Resources::isLoaded<engine::AudioClip>("Audio/blast"));
    EXPECT_EQ(pending(), 0u);
}

TEST_F(TemplateTest, PreloaderSkipsWhatDoesNotLoadAndGoesOn) {
    LogCapture log;
    // Each item costs one frame whether it loads or not: the two missing ones use frames 1 and 2,
    // the sound loads in frame 3 and Player in frame 4.
    Preloader::enqueue({{Kind::Template, "Nowhere/Missing"},
                        {Kind::AudioClip, "Audio/none"},
                        {Kind::AudioClip, "Audio/blast"},
                        {Kind::Template, "Character/Player"}});
    frames(3);
    EXPECT_TRUE(Resources::isLoaded<engine::AudioClip>("Audio/blast"));
    // Player is still waiting after three frames. If failing items were passed over within a
    // frame, it would already be loaded here.
    EXPECT_FALSE(Templates::isLoaded("Character/Player"));
    frames(1);
    EXPECT_TRUE(Templates::isLoaded("Character/Player"));
    EXPECT_EQ(pending(), 0u);
    // The failures must leave a trace in the log, but either channel will do.
    EXPECT_FALSE(log.lines(LogChannel::Warning).empty() && log.lines(LogChannel::Error).empty());
}

TEST_F(TemplateTest, PreloaderQueuesNothingFromAMissingOrBrokenList) {
    for (const char* list : {"Settings/none", "Settings/cut-short"}) {
        // A new capture for each list keeps the lines of the two rounds apart.
        LogCapture log;
        EXPECT_FALSE(Preloader::start(list));
        EXPECT_TRUE(log.contains(LogChannel::Warning, std::string("cannot read the list \"") + list)) << list;
        // Even a list that exists but cannot be parsed queues nothing; there is no partial start.
        EXPECT_EQ(pending(), 0u);
    }
}

}  // namespace
