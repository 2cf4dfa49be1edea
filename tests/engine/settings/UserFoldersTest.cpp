// [engine][settings] Where data and config folders are found, the --data-dir option, folder creation.
#include "engine/settings/UserFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <vector>

namespace {

using Env = std::map<std::string, std::string>;

engine::EnvLookup fakeEnv(const Env& env) {
    // The map is captured by value, so the lookup stays valid after a temporary Env is gone. An
    // unset variable gives nullopt and an empty one gives empty text, a difference the cases below
    // rely on.
    return [env](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

// Returns an empty path when the folder cannot be made, which the caller has to check. The caller
// also removes the folder.
std::filesystem::path tempRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bf-folders-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace

// The order is the option, BLASTFIELD_DATA_DIR, the setting, XDG_DATA_HOME and last HOME. Only the
// two platform folders get "blastfield" added; a folder named outright is taken as it is.
TEST(UserFoldersTest, TheDataFolderComesFromTheFirstSourceThatIsSet) {
    struct Case {
        const char* name;
        std::string option;
        std::string setting;
        Env env;
        std::string expected;
    };
    const Env full = {{"BLASTFIELD_DATA_DIR", "/env/data"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};
    // A relative setting is placed inside the platform folder: "a/b" with XDG at /xdg gives
    // /xdg/blastfield/a/b. Without a platform folder the result is empty, so nothing lands in the
    // current directory by accident.
    const std::vector<Case> cases = {
        {"option wins", "/opt/d", "/set/d", full, "/opt/d"},
        {"then the variable", "", "/set/d", full, "/env/data"},
        {"then the setting", "", "/set/d", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/set/d"},
        {"then XDG", "", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/blastfield"},
        {"relative XDG is ignored",
         "",
         "",
         {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/blastfield"},
        {"empty XDG is ignored",
         "",
         "",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/blastfield"},
        {"home in a setting", "", "~/saves", {{"HOME", "/home/p"}}, "/home/p/saves"},
        {"home in the option", "~", "", {{"HOME", "/home/p"}}, "/home/p"},
        {"relative setting inside the platform folder",
         "",
         "saves",
         {{"HOME", "/home/p"}},
         "/home/p/.local/share/blastfield/saves"},
        {"relative setting under XDG", "", "a/b", {{"XDG_DATA_HOME", "/xdg"}}, "/xdg/blastfield/a/b"},
        {"relative setting without a home", "", "saves", {}, ""},
        {"no home at all", "", "", {}, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::resolveDataFolder(c.option, c.setting, fakeEnv(c.env)),
                  std::filesystem::path(c.expected));
    }
}

TEST(UserFoldersTest, TheConfigFolderFollowsXdgThenHome) {
    struct Case {
        Env env;
        std::string expected;
    };
    // A relative XDG_CONFIG_HOME is passed over for HOME, as with the data folder.
    const std::vector<Case> cases = {
        {{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/p"}}, "/cfg/blastfield"},
        {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/p"}}, "/home/p/.config/blastfield"},
        {{{"HOME", "/home/p"}}, "/home/p/.config/blastfield"},
        {{}, ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(engine::resolveConfigFolder(fakeEnv(c.env)), std::filesystem::path(c.expected));
}

TEST(UserFoldersTest, FindsTheOptionInBothSpellings) {
    struct Case {
        std::vector<const char*> args;
        std::optional<std::string> expected;
    };
    // The last mention wins, so /b beats /a. An option without a value counts as not given,
    // whereas "--data-dir=" gives an empty text. "--data-directory" only begins with the same
    // letters and must not match.
    const std::vector<Case> cases = {
        {{"game", "--data-dir", "/d"}, "/d"},
        {{"game", "--data-dir=/d"}, "/d"},
        {{"game", "--data-dir=/a", "--data-dir", "/b"}, "/b"},
        {{"game", "--data-dir"}, std::nullopt},
        {{"game", "--data-directory=/d"}, std::nullopt},
        {{"game", "--headless"}, std::nullopt},
        {{"game", "--data-dir="}, ""},
    };
    for (auto& c : cases) EXPECT_EQ(engine::findOption(c.args, "--data-dir"), c.expected);
}

TEST(UserFoldersTest, EnsureFolderMakesPrivateFoldersAndReportsABlockedPath) {
    auto root = tempRoot();
    ASSERT_FALSE(root.empty());
    std::string error;
    EXPECT_TRUE(engine::ensureFolder(root / "a" / "b", error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
    // The parent "a" is made along the way and has to be as private as the folder asked for.
    for (auto made : {root / "a", root / "a" / "b"}) {
        auto perms = std::filesystem::status(made).permissions();
        // Masks out the owner's bits; no right for group or others may remain.
        EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none)
            << made;
    }
    EXPECT_TRUE(engine::ensureFolder(root / "a", error)) << "an existing folder is fine";

    std::ofstream(root / "file") << "x";
    // Cleared so that the text checked next can only come from the failing call.
    error.clear();
    EXPECT_FALSE(engine::ensureFolder(root / "file" / "sub", error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
    // Something exists at this path but it is a plain file, which does not count as an existing
    // folder.
    EXPECT_FALSE(engine::ensureFolder(root / "file", error));
    std::filesystem::remove_all(root);
}
