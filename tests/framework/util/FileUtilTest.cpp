// [framework][util] path names and the folder walk.

#include "framework/util/FileUtil.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

using BaseFramework::FileUtil;

TEST(FileUtilTest, PathNames) {
    struct Case {
        const char* path;
        const char* shortName;
        const char* noSuffix;
        const char* suffix;
    };
    // Both searches look for the last separator and ignore one at index 0. In a/.hidden the dot is
    // at index 2, so the suffix is hidden, while .hidden alone comes back whole. Without a usable
    // dot GetSuffix returns the entire path, as for a/b/, and a dot in a folder name counts too:
    // a.dir/file gives dir/file.
    const Case cases[] = {
        {"a/b/c.png", "c.png", "c", "png"},
        {"c.png", "c.png", "c", "png"},
        {"plain", "plain", "plain", "plain"},
        {"/root.png", "/root.png", "/root", "png"},     // a leading "/" is not a separator here
        {"a/.hidden", ".hidden", ".hidden", "hidden"},  // the suffix search runs on the whole path
        {".hidden", ".hidden", ".hidden", ".hidden"},
        {"a/b.tar.gz", "b.tar.gz", "b.tar", "gz"},
        {"a.dir/file", "file", "file", "dir/file"},
        {"a/b/", "", "", "a/b/"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileUtil::GetShortName(c.path), c.shortName);
        EXPECT_EQ(FileUtil::GetShortNameNoSuffix(c.path), c.noSuffix);
        EXPECT_EQ(FileUtil::GetSuffix(c.path), c.suffix);
    }
}

class FileUtilWalkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folders.
        // Ids are reused, so leftovers of an earlier run are removed first.
        root_ = std::filesystem::temp_directory_path() / ("fileutil-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        // The folders have to exist before the files, because ofstream does not create missing
        // parents.
        std::filesystem::create_directories(root_ / "sub" / "deeper");
        touch(root_ / "top.txt");
        touch(root_ / "sub" / "mid.png");
        touch(root_ / "sub" / "deeper" / "low.bin");
        // A link back to the root would make a naive walk endless.
        std::filesystem::create_directory_symlink(root_, root_ / "sub" / "loop");
    }
    // remove_all deletes the loop link itself and does not follow it.
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // walk starts.
    static void touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }
    // Builds the expected map keys: the root joined with a relative path, written with forward
    // slashes.
    std::string at(const std::string& rel) const { return (root_ / rel).generic_string(); }

    std::filesystem::path root_;
};

TEST_F(FileUtilWalkTest, FlatWalkTakesOnlyTheFolderItself) {
    std::map<std::string, std::string> files;
    FileUtil::GetFiles(root_.string(), &files, false);
    // Keys are full paths and values the bare file names; the folder sub itself gets no entry.
    EXPECT_EQ(files, (std::map<std::string, std::string>{{at("top.txt"), "top.txt"}}));
}

TEST_F(FileUtilWalkTest, RecursiveWalkFillsTheCallersMapAndSkipsFolderLinks) {
    // The entry put in beforehand shows that the walk adds to the map and does not clear it.
    std::map<std::string, std::string> files{{"kept", "entry"}};
    FileUtil::GetFiles(root_.string(), &files, true);
    // Following the link would add keys such as sub/loop/top.txt, so comparing the whole map also
    // proves that it was skipped.
    EXPECT_EQ(files, (std::map<std::string, std::string>{
                         {"kept", "entry"},
                         {at("top.txt"), "top.txt"},
                         {at("sub/mid.png"), "mid.png"},
                         {at("sub/deeper/low.bin"), "low.bin"},
                     }));
}

TEST_F(FileUtilWalkTest, MissingFolderOrMapLeavesNothingBehind) {
    std::map<std::string, std::string> files;
    // A folder that does not exist counts as empty; the call must not throw.
    FileUtil::GetFiles(at("absent"), &files, true);
    EXPECT_TRUE(files.empty());
    FileUtil::GetFiles(root_.string(), nullptr, true);  // walks into a scratch map without crashing
}
