// [engine][resources] path normalisation and refusal

#include <gtest/gtest.h>

#include "engine/resources/ResourcePath.h"

namespace {

using engine::ResourcePath;

struct Accepted {
    // The message of a failed check prints the input, since several inputs share one expected
    // path.
    std::string input, expected;
};

TEST(ResourcePathTest, NormalisesRelativePaths) {
    // A ".." takes away the segment before it, so "a/b/../../c" shrinks to nothing and then gains
    // "c". Ending up empty is fine: it names the root itself.
    const Accepted cases[] = {
        {"Character/Player", "Character/Player"},
        {"Character//Player/", "Character/Player"},
        {"./Character/./Player", "Character/Player"},
        {"Character/Hud/../Player", "Character/Player"},
        {"a/b/../../c", "c"},
        {"", ""},
        {".", ""},
        {"a/..", ""},
    };
    for (const auto& c : cases) {
        auto n = ResourcePath::normalize(c.input);
        EXPECT_TRUE(n.ok()) << c.input << ": " << n.error;
        EXPECT_EQ(n.path, c.expected) << c.input;
    }
}

struct Refused {
    // A part of the error text, not the whole message.
    std::string input, reason;
};

TEST(ResourcePathTest, RefusesPathsThatLeaveTheRoot) {
    // What counts is the depth on the way: "a/../../secret" goes 1, 0 and then below the root. The
    // string with a zero byte needs its length given, or it would end at "a".
    const Refused cases[] = {
        {"/etc/passwd", "absolute"},
        {"//server/share", "absolute"},
        {"..", "climbs out"},
        {"../secret", "climbs out"},
        {"a/../../secret", "climbs out"},
        {"a/b/../../../secret", "climbs out"},
        {"Character\\..\\..\\secret", "separator"},
        {"C:/Windows", "drive"},
        {std::string("a\0b", 3), "control"},
        {"a\nb", "control"},
    };
    for (const auto& c : cases) {
        auto n = ResourcePath::normalize(c.input);
        EXPECT_FALSE(n.ok()) << c.input;
        // A refused path comes back empty, so no half-normalised rest can be used by mistake.
        EXPECT_TRUE(n.path.empty()) << c.input;
        EXPECT_NE(n.error.find(c.reason), std::string::npos) << c.input << ": " << n.error;
    }
}

TEST(ResourcePathTest, SplitsFolderAndName) {
    EXPECT_EQ(ResourcePath::fileName("Character/Player"), "Player");
    EXPECT_EQ(ResourcePath::fileName("Player"), "Player");
    EXPECT_EQ(ResourcePath::folder("SpriteAtlas/Groups/Icons"), "SpriteAtlas/Groups");
    EXPECT_EQ(ResourcePath::folder("Player"), "");
    // An empty folder must not add a slash, as "/x" would be an absolute path.
    EXPECT_EQ(ResourcePath::join("", "x"), "x");
    EXPECT_EQ(ResourcePath::join("a/", "x"), "a/x");
}

}  // namespace
