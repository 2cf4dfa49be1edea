/*
 * Runs the bundle manager and ResHelper on real encrypted zip files that each test writes into its
 * own streaming folder. A test writes its bundles, and a manifest where dependencies matter,
 * before it loads them; the manager decrypts a file with the default key and keeps one counted
 * unit per name. Loads raise the count of the unit and of its dependencies, releases lower them,
 * and a unit leaves the cache at zero. Asynchronous work moves on only as the tests step frames.
 * The last two tests check the zip reader and the manifest parser without the manager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/ZipArchive.h"
#include "engine/core/Engine.h"
#include "framework/bundle/AssetBundleManager.h"
#include "framework/bundle/ResHelper.h"
#include "framework/util/RijndaelCryptUtil.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace BaseFramework;
using engine::LogChannel;
namespace fs = std::filesystem;

namespace {

// Both keys have 32 characters, so a bundle written with the second one is well formed and fails
// only because the default key does not match.
constexpr const char* kKey = "0123456789abcdef0123456789ABCDEF";
constexpr const char* kOtherKey = "ffffffffffffffffffffffffffffffff";

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// Gives each test an empty streaming folder for bundles and a small resources folder for built-in
// assets, and points the engine at both. The manager is global, so units left over from one test
// must be disposed before the next.
class AssetBundleTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::path(::testing::TempDir()) /
              ("bundles-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that was cut short may have left under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir / "streaming");
        fs::create_directories(dir / "resources/UI");
        // These two files differ only in the slash between folder and name, so the path rules of
        // ResHelper can be told apart by the text that loads.
        std::ofstream(dir / "resources/UI/Icon.txt") << "built-in icon";
        std::ofstream(dir / "resources/UIIcon.txt") << "joined icon";
        engine::Resources::reset();
        engine::Resources::setRoot(dir / "resources");
        engine::Application::setStreamingAssetsPath((dir / "streaming").string());
        RijndaelCryptUtil::SetDefaultKey(kKey);
    }
    void TearDown() override {
        // The manager goes first, while the engine is still up, and the folder last, after its
        // users are gone.
        if (AssetBundleManager::instance()) AssetBundleManager::instance()->Dispose();
        engine::Resources::reset();
        EngineTest::TearDown();
        fs::remove_all(dir);
    }
    // Builds the file in the order the loader undoes it: entries are zipped in memory, the zip is
    // encrypted, and the result is written under the bare bundle name. Passing another key makes a
    // bundle that the manager cannot open.
    void writeBundle(const std::string& name, const engine::ZipEntries& entries, const char* key = kKey) {
        std::string error;
        auto zip = engine::writeZip(entries, error);
        // An ASSERT leaves only this helper, not the calling test: no file is written and the test
        // goes on with a failure recorded.
        ASSERT_FALSE(zip.empty()) << error;
        auto encrypted = RijndaelCryptUtil::Encrypt(zip, std::string_view(key));
        // Binary mode, because a newline translation would change the encrypted bytes on some
        // platforms.
        std::ofstream out(dir / "streaming" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(encrypted.data()),
                  static_cast<std::streamsize>(encrypted.size()));
    }
    // The manifest is itself an encrypted bundle with a fixed name and a fixed entry. The tests
    // write it before their first load, so that the manager finds it when it resolves
    // dependencies.
    void writeManifest(const std::string& json) {
        writeBundle(AssetBundleManager::kManifestBundle, {{"assetbundlemanifest.json", bytesOf(json)}});
    }
    AssetBundleManager& manager() { return *AssetBundleManager::instance(); }
    fs::path dir;
};

// Two loads of one name return the same unit with a count of 2. The first release takes it to 1
// and the unit stays; the second takes it to 0 and unloads it.
TEST_F(AssetBundleTest, TwoLoadsNeedTwoReleases) {
    writeBundle("a", {{"hello.txt", bytesOf("hi")}});
    auto first = manager().Load("a");
    auto second = manager().Load("a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->referenceCount, 2);
    // The asset is asked for without its extension: hello finds the entry hello.txt.
    EXPECT_EQ(first->assetBundle->loadAsset<engine::TextAsset>("hello")->text(), "hi");
    bftest::LogCapture cap;
    manager().Release(first, false);
    EXPECT_NE(manager().Find("a"), nullptr);
    manager().Release(second, false);
    EXPECT_EQ(manager().Find("a"), nullptr);
    EXPECT_TRUE(cap.contains(LogChannel::Info, "[AssetBundleManager] unload a"));
}

// Follows the count of B: 1 after A, 2 after C, back to 1 when A is released and 0 when C is. B
// was not loaded by name here, so only its dependents keep it.
TEST_F(AssetBundleTest, SharedDependencyStaysUntilEveryDependentIsReleased) {
    writeManifest(R"({"A": ["B"], "C": ["B"], "B": []})");
    for (const char* n : {"A", "B", "C"}) writeBundle(n, {{std::string(n) + ".txt", bytesOf(n)}});
    ASSERT_TRUE(manager().HasManifest());
    auto a = manager().Load("A");
    ASSERT_NE(manager().Find("B"), nullptr);
    EXPECT_EQ(manager().Find("B")->referenceCount, 1);
    auto c = manager().Load("C");
    EXPECT_EQ(manager().Find("B")->referenceCount, 2);
    manager().Release(a, false);
    EXPECT_EQ(manager().Find("A"), nullptr);
    ASSERT_NE(manager().Find("B"), nullptr);
    manager().Release(c, false);
    EXPECT_EQ(manager().Find("B"), nullptr);
    EXPECT_EQ(manager().Find("C"), nullptr);
}

// Each later load of a bundle, whichever way it comes, holds its dependency once more too.
TEST_F(AssetBundleTest, ADependencyStaysWhileAnyLoadOfItsBundleIsHeld) {
    writeManifest(R"({"A": ["B"], "B": []})");
    for (const char* n : {"A", "B"}) writeBundle(n, {{std::string(n) + ".txt", bytesOf(n)}});
    // Both rounds share one manager. The checks at the end of a round prove that A and B are gone,
    // so the second round starts from an empty cache too.
    for (bool secondAsync : {false, true}) {
        SCOPED_TRACE(secondAsync ? "second load asynchronous" : "second load synchronous");
        auto a = manager().Load("A");
        ASSERT_NE(a, nullptr);
        // A is already loaded, so even the asynchronous call has counted by the time it returns
        // and needs no frame. A null callback is accepted.
        if (secondAsync)
            manager().LoadAsync("A", nullptr);
        else
            manager().Load("A");
        EXPECT_EQ(a->referenceCount, 2);
        ASSERT_NE(manager().Find("B"), nullptr);
        EXPECT_EQ(manager().Find("B")->referenceCount, 2);
        // The second load's unit is not kept, because it is the same object: releasing one pointer
        // twice gives back both holds. B must drop from 2 to 1 here, not to 0.
        manager().Release(a, false);
        ASSERT_NE(manager().Find("A"), nullptr);
        EXPECT_NE(manager().Find("B"), nullptr) << "the dependency went while A is still held";
        manager().Release(a, false);
        EXPECT_EQ(manager().Find("A"), nullptr);
        EXPECT_EQ(manager().Find("B"), nullptr);
    }
}

// The second request arrives while the first is still under way, so neither finds a finished unit.
// Both must end with the same unit, and each must count for level and for common.
TEST_F(AssetBundleTest, TwoAsyncLoadsInOneFrameHoldTwoReferences) {
    writeManifest(R"({"level": ["common"]})");
    writeBundle("level", {{"map.txt", bytesOf("map")}});
    writeBundle("common", {{"shared.txt", bytesOf("shared")}});
    bftest::LogCapture cap;
    AssetBundleUnitPtr first, second;
    manager().LoadAsync("level", [&](AssetBundleUnitPtr u) { first = u; });
    manager().LoadAsync("level", [&](AssetBundleUnitPtr u) { second = u; });
    // Steps one frame at a time until both callbacks have come. The limit of 120 makes a lost
    // callback a failed assertion instead of an endless loop.
    for (int i = 0; i < 120 && !(first && second); ++i) frames(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_FALSE(cap.contains(LogChannel::Error, "[AssetBundleManager]"));
    EXPECT_EQ(first->referenceCount, 2);
    ASSERT_NE(manager().Find("common"), nullptr);
    EXPECT_EQ(manager().Find("common")->referenceCount, 2);
    manager().Release(first, false);
    EXPECT_NE(manager().Find("level"), nullptr) << "the first release unloaded it under the second holder";
    EXPECT_NE(manager().Find("common"), nullptr);
    manager().Release(second, false);
    EXPECT_EQ(manager().Find("level"), nullptr);
    EXPECT_EQ(manager().Find("common"), nullptr);
}

// The synchronous way returns null with a warning, the asynchronous way logs errors. Neither may
// leave a half-loaded unit in the cache.
TEST_F(AssetBundleTest, WrongKeyFailsBothWaysWithTheirMessages) {
    writeBundle("locked", {{"x.txt", bytesOf("x")}}, kOtherKey);
    bftest::LogCapture cap;
    EXPECT_EQ(manager().Load("locked"), nullptr);
    EXPECT_TRUE(cap.contains(LogChannel::Warning, "[AssetBundleManager] load asset bundle locked error! "));
    bool called = false;
    manager().LoadAsync("locked", [&](AssetBundleUnitPtr) { called = true; });
    frames(10);
    // On failure the callback is not called at all, not even with null, so a caller cannot wait
    // for it as a signal of the end.
    EXPECT_FALSE(called);
    EXPECT_TRUE(cap.contains(LogChannel::Error, "[AssetBundleManager] load asset bundle locked error, "));
    EXPECT_TRUE(cap.contains(LogChannel::Error, "Load asset bundle error, not find locked in cache dic"));
    EXPECT_TRUE(manager().Caches().empty());
}

// A file that is not there and a name that steps out of the folder both give null, but with
// different messages. The log thus shows whether the name or the file was at fault.
TEST_F(AssetBundleTest, MissingFileAndBadNamesAreRefused) {
    bftest::LogCapture cap;
    EXPECT_EQ(manager().Load("absent"), nullptr);
    EXPECT_TRUE(cap.contains(LogChannel::Warning,
                             "[AssetBundleManager] load asset bundle absent return null bytes!"));
    EXPECT_EQ(manager().Load("../outside"), nullptr);
    EXPECT_TRUE(cap.contains(LogChannel::Warning, "load asset bundle ../outside error!"));
}

TEST_F(AssetBundleTest, AsyncLoadsTheRootAndItsDependenciesInLaterFrames) {
    writeManifest(R"({"level": ["common"]})");
    writeBundle("level", {{"map.txt", bytesOf("map")}});
    writeBundle("common", {{"shared.txt", bytesOf("shared")}});
    AssetBundleUnitPtr got;
    manager().LoadAsync("level", [&](AssetBundleUnitPtr u) { got = u; });
    // Still null right after the call: a bundle that is not loaded yet is delivered in a later
    // frame, not from inside LoadAsync.
    EXPECT_EQ(got, nullptr);
    for (int i = 0; i < 60 && !got; ++i) frames(1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name, "level");
    ASSERT_TRUE(got->dependencies);
    // The unit carries the names from the manifest, and the dependency itself must be in the cache
    // by the time the callback runs.
    EXPECT_EQ(*got->dependencies, (std::vector<std::string>{"common"}));
    EXPECT_NE(manager().Find("common"), nullptr);
    // Already loaded: the callback comes before LoadAsync returns.
    AssetBundleUnitPtr again;
    manager().LoadAsync("level", [&](AssetBundleUnitPtr u) { again = u; });
    EXPECT_EQ(again, got);
    EXPECT_EQ(got->referenceCount, 2);
}

// The text has one line per unit, not per load: b was loaded twice and appears once with a count
// of 2. The comparison spans both lines, so it also fixes a before b.
TEST_F(AssetBundleTest, ExportCurrentMessageListsEveryLoadedBundle) {
    writeBundle("a", {{"1.txt", bytesOf("1")}});
    writeBundle("b", {{"2.txt", bytesOf("2")}});
    manager().Load("a");
    manager().Load("b");
    manager().Load("b");
    bftest::LogCapture cap;
    manager().ExportCurrentMessage();
    EXPECT_TRUE(cap.contains(LogChannel::Info,
                             "AssetBundle path:a, referenceCount:1\nAssetBundle path:b, referenceCount:2\n"));
}

// The built-in name is the path without its leading "Resources" and one slash after that, with the
// asset name appended as it is. "Resources/UI/" gives "UI/" plus "Icon", but "Resources/UI" gives
// "UIIcon", since no slash is put in. "ResourcesX/" counts as built-in too and gives "X/Icon".
TEST_F(AssetBundleTest, ResHelperPathRules) {
    struct Case {
        const char* path;
        const char* name;
        const char* builtIn;
    };
    for (Case c : {Case{"Resources/UI/", "Icon", "UI/Icon"}, Case{"Resources/UI", "Icon", "UIIcon"},
                   Case{"Resources", "Icon", "Icon"}, Case{"ResourcesX/", "Icon", "X/Icon"}}) {
        EXPECT_TRUE(ResHelper::IsBuiltInPath(c.path));
        EXPECT_EQ(ResHelper::BuiltInName(c.path, c.name), c.builtIn) << c.path;
    }
    // Without the prefix the path is taken as a bundle name, which is how the last load below
    // reaches the bundle ui.
    EXPECT_FALSE(ResHelper::IsBuiltInPath("ui"));
    EXPECT_EQ(ResHelper::LoadAsset<engine::TextAsset>("Resources/UI/", "Icon")->text(), "built-in icon");
    EXPECT_EQ(ResHelper::LoadAsset<engine::TextAsset>("Resources/UI", "Icon")->text(), "joined icon");
    writeBundle("ui", {{"Icon.txt", bytesOf("bundle icon")}});
    EXPECT_EQ(ResHelper::LoadAsset<engine::TextAsset>("ui", "Icon")->text(), "bundle icon");
}

// The last argument asks ResHelper to give the unit back by itself after a delay. The unit is
// still cached after 29 frames and gone after the 30th, so a change to the delay or to the frame
// length moves both numbers.
TEST_F(AssetBundleTest, LoadWithReleaseFreesTheUnitAboutASecondLater) {
    writeBundle("ui", {{"Icon.txt", bytesOf("bundle icon")}});
    auto unit = ResHelper::LoadAssetBundleUnit("ui");
    bftest::LogCapture cap;
    auto asset = ResHelper::LoadAssetFromAssetBundleUnit<engine::TextAsset>(unit, "Icon", true);
    ASSERT_NE(asset, nullptr);
    frames(29);
    EXPECT_NE(manager().Find("ui"), nullptr);
    frames(1);
    EXPECT_EQ(manager().Find("ui"), nullptr);
    EXPECT_TRUE(cap.contains(LogChannel::Info, "[ResHelper] Release asset bundle unit by time delay"));
    EXPECT_EQ(asset->text(), "bundle icon");  // the caller's asset outlives the bundle
}

TEST_F(AssetBundleTest, ResHelperWarnsForAMissingUnitAndCallsBackWithNull) {
    bftest::LogCapture cap;
    EXPECT_EQ(ResHelper::LoadAssetFromAssetBundleUnit<engine::TextAsset>(nullptr, "Icon", false), nullptr);
    // The two spaces after "from" are part of the text: a null unit has no name to print between
    // them.
    EXPECT_TRUE(cap.contains(LogChannel::Warning, "[ResHelper] Load Asset Icon from  is null"));
    bool called = false;
    // Starts as a real object, so that a callback that delivers null could be told from no
    // callback at all.
    std::shared_ptr<engine::TextAsset> got =
        std::make_shared<engine::TextAsset>("x", std::vector<std::uint8_t>{});
    ResHelper::LoadAssetAsync<engine::TextAsset>(
        "absent", "Icon",
        [&](std::shared_ptr<engine::TextAsset> a) {
            called = true;
            got = a;
        },
        false);
    frames(10);
    // No unit arrives for a bundle that cannot load, so the chain never reaches the asset step.
    EXPECT_FALSE(called);
    // The same flag and pointer serve again, which works because the failed load left the flag
    // false. A built-in asset also arrives in a later frame: the flag is still false right after
    // the call.
    ResHelper::LoadAssetAsync<engine::TextAsset>(
        "Resources/UI/", "Icon",
        [&](std::shared_ptr<engine::TextAsset> a) {
            called = true;
            got = a;
        },
        false);
    EXPECT_FALSE(called);
    frames(3);
    ASSERT_TRUE(called);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->text(), "built-in icon");
}

// Names are checked when writing as well as when reading, so an entry with a parent step cannot
// get into an archive made here.
TEST(ZipArchiveTest, UnsafeNamesAndGarbageAreRefused) {
    std::string error;
    EXPECT_TRUE(engine::writeZip({{"../evil.txt", bytesOf("x")}}, error).empty());
    EXPECT_NE(error.find("unsafe"), std::string::npos);
    engine::ZipEntries out;
    EXPECT_FALSE(engine::readZip(bytesOf("not a zip at all"), out, error));
    // One name for each refused form: an absolute path, a parent step, an empty part, a backslash,
    // a single-dot part and an empty name.
    for (const char* bad : {"/abs", "a/../b", "a//b", "a\\b", "./a", ""})
        EXPECT_FALSE(engine::isSafeEntryName(bad)) << bad;
    EXPECT_TRUE(engine::isSafeEntryName("UI/Icon.png"));
    auto zip = engine::writeZip({{"a.txt", bytesOf("1")}, {"d/b.txt", bytesOf("22")}}, error);
    ASSERT_TRUE(engine::readZip(zip, out, error)) << error;
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(out["d/b.txt"], bytesOf("22"));
    // With a limit of 1 byte per entry, a.txt fits but d/b.txt with its 2 bytes does not. One
    // entry over the limit fails the whole read.
    engine::ZipLimits tight;
    tight.maxEntryBytes = 1;
    EXPECT_FALSE(engine::readZip(zip, out, error, tight));
}

// From a the walk reaches b and c, then d through b. c is listed once though both a and b name it.
// d leads back to a, which ends the cycle and leaves a out of its own list.
TEST(ManifestTest, AllDependenciesFollowChainsOnceAndCutCycles) {
    std::string error;
    auto m = engine::AssetBundleManifest::parse(R"({"a":["b","c"],"b":["c","d"],"d":["a"]})", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->getAllDependencies("a"), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_TRUE(m->getAllDependencies("zzz").empty());
    // Valid JSON is not enough: the value for a bundle must be a list, so a plain string is
    // refused just like broken text.
    EXPECT_FALSE(engine::AssetBundleManifest::parse(R"({"a":"b"})", error));
    EXPECT_FALSE(engine::AssetBundleManifest::parse("[", error));
}

}  // namespace
