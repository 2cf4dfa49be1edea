// [engine][template] every way a template can be wrong fails with one line: file, place, reason

#include <gtest/gtest.h>

#include "tests/engine/template/TemplateTestBase.h"

namespace {

using bftest::LogCapture;
using bftest::TemplateTest;
using engine::LogChannel;
using engine::Templates;

// path is the template path without its ".prefab.json" ending. pointer is the place inside that
// file, or "(top)" when the fault concerns the file as a whole. reason is a part of the message.
struct BadTemplate {
    std::string path, pointer, reason;
};

// When a nested template fails, the place is where the outer file names it, and the reason carries
// the inner file's own line. BrokenNested, for example, is reported at /template and quotes
// UnknownType with /components/0/type. For a loop, the reason gives the chain of paths up to the
// one that repeats.
const BadTemplate kBad[] = {
    {"Bad/UnknownType", "/components/0/type", "unknown component type \"Nope\""},
    {"Bad/NoType", "/components/0/type", "expected the component's type name"},
    {"Bad/UnknownField", "/components/0/sped", "unknown field \"sped\" of Probe"},
    {"Bad/WrongType", "/children/0/components/0/speed", "expected a number"},
    {"Bad/BadEnabled", "/components/0/enabled", "expected true or false"},
    {"Bad/BadReference", "/components/0/target", "bad reference: no object \"Body/Leg\""},
    {"Bad/BadComponentRef", "/components/0/buddy", "bad reference: \"Plain\" has no bftest::Probe"},
    {"Bad/BadListReference", "/components/0/targets/1", "no object \"Gone\""},
    {"Bad/UnknownKey", "/children/0/colour", "unknown key \"colour\""},
    {"Bad/Malformed", "(top)", "malformed JSON"},
    {"Bad/HugeNumber", "(top)", "malformed JSON"},
    {"Bad/NotObject", "(top)", "expected an object node"},
    {"Bad/BadChildren", "/children", "expected an array of nodes"},
    {"Bad/SelfInclude", "/children/0/template", "includes itself: Bad/SelfInclude -> Bad/SelfInclude"},
    {"Bad/LoopA", "/template", "Bad/LoopA -> Bad/LoopB -> Bad/LoopA"},
    {"Bad/MissingNested", "/children/0/template", "Bad/Nowhere.prefab.json: (top): not found"},
    {"Bad/BrokenNested", "/template",
     "Bad/UnknownType.prefab.json: /components/0/type: unknown component type"},
    {"Bad/EscapeNested", "/children/0/template", "climbs out of the resource root"},
    {"Bad/UnknownTag", "/tag", "unknown tag \"Nope\""},
    {"Bad/BadLayer", "/layer", "unknown layer \"Nope\""},
    {"Bad/BadLayerNumber", "/layer", "layer out of range"},
    {"Bad/BadEnum", "/components/0/mode", "expected one of: Loop, Once"},
    {"Bad/IntRange", "/components/0/small", "integer out of range"},
    {"Bad/WrongVector", "/components/0/offset", "expected an array of 3 numbers"},
    {"Bad/BadRotation", "/rotation", "expected Euler angles in degrees"},
    {"Bad/MissingClip", "/components/0/clip", "bad resource reference \"Audio/nope\": not found"},
    {"Bad/BadSprite", "/components/0/icon", "no frame \"nope\""},
    {"Bad/BadTemplateField", "/components/0/spawn", "Nowhere/X.prefab.json: (top): not found"},
};

TEST_F(TemplateTest, EachMistakeFailsTheLoadWithOneLineNamingFileAndPlace) {
    Templates::load("Effects/Spark");  // the holder exists, so object counts compare like with like
    for (const auto& bad : kBad) {
        // Counted again for each row, so that a row which leaks objects fails alone and does not
        // disturb the next.
        size_t objects = eng().objectCount();
        // Lives for one row only, so the count of entries below covers just this load.
        LogCapture log;
        EXPECT_EQ(Templates::load(bad.path), nullptr) << bad.path;
        // Fatal, because the next lines read the first entry. Exactly one line is expected even
        // when the fault lies in a nested template.
        ASSERT_EQ(log.entries().size(), 1u) << bad.path;
        const std::string& line = log.entries()[0].message;
        EXPECT_EQ(log.entries()[0].channel, LogChannel::Error) << line;
        // For Bad/UnknownTag this looks for "Bad/UnknownTag.prefab.json: /tag: ", so file and
        // place must stand together and in this order.
        EXPECT_NE(line.find(bad.path + ".prefab.json: " + bad.pointer + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(bad.reason), std::string::npos) << line;
        // Nothing of the half-built tree stays behind, and nothing is cached.
        EXPECT_EQ(eng().objectCount(), objects) << bad.path;
        EXPECT_FALSE(Templates::isLoaded(bad.path)) << bad.path;
    }
}

TEST_F(TemplateTest, ValidateGivesTheSameTextWithoutLogging) {
    LogCapture log;
    // An empty string means the template is valid; anything else is the error text.
    EXPECT_EQ(Templates::validate("Character/Player"), "");
    std::string error = Templates::validate("Bad/UnknownField");
    EXPECT_NE(error.find("Bad/UnknownField.prefab.json: /components/0/sped: unknown field"),
              std::string::npos)
        << error;
    // A path that leaves the resource root is also reported through the returned text, so the
    // capture stays empty to the end.
    EXPECT_NE(Templates::validate("../Character/Player").find("climbs out"), std::string::npos);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(TemplateTest, MissingTemplateIsAWarningAndRefusedPathAnError) {
    LogCapture log;
    EXPECT_EQ(Templates::load("Character/Nobody"), nullptr);
    EXPECT_EQ(Templates::load("/Character/Player"), nullptr);
    EXPECT_EQ(Templates::instantiate("Character/Nobody"), nullptr);
    // The two come from load and instantiate of the same missing path. The miss is not remembered
    // in silence: the second call warns again.
    EXPECT_EQ(log.lines(LogChannel::Warning).size(), 2u);
    EXPECT_TRUE(log.contains(LogChannel::Warning, "\"Character/Nobody\": not found"));
    // Only the absolute path counts as an error, since such a path is wrong whatever files exist.
    ASSERT_EQ(log.lines(LogChannel::Error).size(), 1u);
    EXPECT_TRUE(log.contains(LogChannel::Error, "absolute"));
}

TEST_F(TemplateTest, ABrokenTemplateDoesNotSpoilTheGoodOnesItNames) {
    // BrokenNested names UnknownType, which fails; a later good load still works.
    LogCapture log;
    EXPECT_EQ(Templates::load("Bad/BrokenNested"), nullptr);
    EXPECT_NE(Templates::load("Building/House"), nullptr);
    // The one entry belongs to BrokenNested. The inner failure adds no line of its own, and
    // loading House logs nothing.
    EXPECT_EQ(log.entries().size(), 1u);
}

}  // namespace
