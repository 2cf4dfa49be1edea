// [engine][resources] loading by path and type, the cache, missing and malformed assets

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "tests/engine/resources/ResourceTestBase.h"

namespace {

using bftest::LogCapture;
using bftest::ResourceTest;
using engine::LogChannel;
using engine::Resources;
using engine::TextAsset;
using engine::Texture;

// Each path is refused before anything is looked up, and the caller sees only null. The reason
// goes to the log as one error.
TEST_F(ResourceTest, RefusedPathsLoadNothingAndSayWhy) {
    const std::string paths[] = {"../secret", "Text/../../secret", "/etc/passwd", "..\\secret"};
    for (const auto& path : paths) {
        // A new capture for each path keeps the counts below from including lines of the path
        // before.
        LogCapture log;
        EXPECT_EQ(Resources::load<TextAsset>(path), nullptr) << path;
        ASSERT_EQ(log.entries().size(), 1u) << path;
        EXPECT_EQ(count(log, LogChannel::Error, "refused"), 1u) << path;
        // The line repeats the path as the caller spelled it, backslashes included.
        EXPECT_EQ(count(log, LogChannel::Error, path), 1u) << path;
    }
}

TEST_F(ResourceTest, SymbolicLinksOutOfTheRootAreNotFollowed) {
    // fixtures/Link points at the folder above the root, where secret.txt lies.
    LogCapture log;
    // The path has no ".." and normalises without complaint, so only a look at where the link
    // really leads can stop it. It is reported as a missing asset, not as a refused path.
    EXPECT_EQ(Resources::load<TextAsset>("Link/secret"), nullptr);
    EXPECT_TRUE(log.contains(LogChannel::Warning, "not found"));
}

TEST_F(ResourceTest, TextIsFoundWithOrWithoutAnExtension) {
    auto table = Resources::load<TextAsset>("Config/Bean/Table");
    ASSERT_NE(table, nullptr);
    // The zero and 0xff bytes show that contents are kept as raw bytes and neither cut at a zero
    // nor converted.
    EXPECT_EQ(table->bytes(), (std::vector<std::uint8_t>{0x00, 0x01, 0x02, 0xff}));
    auto hello = Resources::load<TextAsset>("Text/Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text(), "hello");
    // The name is the last segment of the path, without its folder.
    EXPECT_EQ(hello->name(), "Hello");
    auto json = Resources::load<TextAsset>("Data/config");
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->text(), "{\"a\": 1}");
}

TEST_F(ResourceTest, SecondLoadComesFromTheCacheUnderAnySpellingOfThePath) {
    auto first = Resources::load<TextAsset>("Text/Hello");
    ASSERT_NE(first, nullptr);
    auto reads = Resources::fileLoads();
    // All four spellings normalise to Text/Hello. Comparing pointers proves that the very same
    // object is returned, not an equal copy.
    for (const char* spelling : {"Text/Hello", "Text//Hello", "./Text/Hello", "Text/x/../Hello"})
        EXPECT_EQ(Resources::load<TextAsset>(spelling), first) << spelling;
    // The counter of file reads must stand still, which shows that no hit went back to the disk.
    EXPECT_EQ(Resources::fileLoads(), reads);
    EXPECT_TRUE(Resources::isLoaded<TextAsset>("Text/Hello"));
    // The same path as another type is another asset.
    EXPECT_FALSE(Resources::isLoaded<Texture>("Text/Hello"));
}

// A miss is not remembered: the second round searches and warns again, and the path does not count
// as loaded afterwards.
TEST_F(ResourceTest, MissingAssetGivesNullAndOneWarningEachTime) {
    for (int i = 0; i < 2; ++i) {
        LogCapture log;
        EXPECT_EQ(Resources::load<Texture>("Textures/Nope"), nullptr);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(count(log, LogChannel::Warning, "Textures/Nope"), 1u);
        EXPECT_EQ(count(log, LogChannel::Warning, "not found"), 1u);
    }
    EXPECT_FALSE(Resources::isLoaded<Texture>("Textures/Nope"));
}

// One broken fixture: the type to load it as, its path, and a piece of text the error line must
// contain.
struct Malformed {
    engine::AssetType type;
    std::string path, mentions;
};

TEST_F(ResourceTest, MalformedAssetGivesNullAndOneErrorNamingFileAndReason) {
    using engine::AssetType;
    // Where the fault lies inside a JSON file, the expected text gives the place as a
    // slash-separated route of keys, such as /floats/_Factor1, followed by the reason.
    const Malformed cases[] = {
        {AssetType::Texture, "Broken/NotAPng", "Broken/NotAPng.png: not a picture"},
        {AssetType::Material, "Shader/Malformed", "malformed JSON"},
        {AssetType::Material, "Shader/BadKey", "/colour: unknown key"},
        {AssetType::Material, "Shader/BadFloat", "/floats/_Factor1: expected a number"},
        {AssetType::Material, "Shader/MissingTexture", "/mainTexture: not found"},
        {AssetType::SpriteAtlas, "SpriteAtlas/BadFrame", "/frames/big: the rectangle lies outside"},
        {AssetType::SpriteAtlas, "SpriteAtlas/Escape", "climbs out of the resource root"},
        {AssetType::AudioClip, "Audio/truncated", "Audio/truncated.wav"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // A shared_ptr<void> can hold an asset of whatever type the switch loads, so one null
        // check after it serves every row.
        std::shared_ptr<void> asset;
        switch (c.type) {
            case AssetType::Texture:
                asset = Resources::load<Texture>(c.path);
                break;
            case AssetType::Material:
                asset = Resources::load<engine::Material>(c.path);
                break;
            case AssetType::SpriteAtlas:
                asset = Resources::load<engine::SpriteAtlas>(c.path);
                break;
            case AssetType::AudioClip:
                asset = Resources::load<engine::AudioClip>(c.path);
                break;
            default:
                // FAIL leaves the test at once. A row with another asset type needs a branch of
                // its own above.
                FAIL();
        }
        EXPECT_EQ(asset, nullptr) << c.path;
        // Exactly one entry is allowed, so a material whose texture is missing must not log the
        // texture's failure as well. The assertion also protects the use of entries()[0] below.
        ASSERT_EQ(log.entries().size(), 1u) << c.path;
        EXPECT_EQ(count(log, LogChannel::Error, c.mentions), 1u)
            << c.path << ": " << log.entries()[0].message;
        // Rows such as "malformed JSON" expect only a reason, so the path is checked separately.
        EXPECT_EQ(count(log, LogChannel::Error, c.path), 1u) << c.path;
    }
}

// The quiet variant hands the reason back through the string and leaves logging to the caller. The
// same string serves both calls, and the second reason must take the place of "not found".
TEST_F(ResourceTest, TryLoadReportsInsteadOfLogging) {
    LogCapture log;
    std::string error;
    EXPECT_EQ(Resources::tryLoad<Texture>("Textures/Nope", error), nullptr);
    EXPECT_EQ(error, "not found");
    EXPECT_EQ(Resources::tryLoad<Texture>("../x", error), nullptr);
    EXPECT_NE(error.find("climbs out"), std::string::npos);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ResourceTest, PngDecodesToRgbaPixelsOnTheCpu) {
    auto red = Resources::load<Texture>("Textures/Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->width(), 2);
    EXPECT_EQ(red->height(), 2);
    EXPECT_EQ(red->name(), "Red");
    // 2 by 2 pixels of four bytes each make 16. Being an assertion, it also keeps the indexing
    // below in range.
    ASSERT_EQ(red->pixels().size(), 16u);
    // Bytes 0, 1 and 3 are red, green and alpha of the first pixel: opaque, with full red and no
    // green.
    EXPECT_EQ(red->pixels()[0], 255);
    EXPECT_EQ(red->pixels()[1], 0);
    EXPECT_EQ(red->pixels()[3], 255);
    EXPECT_FALSE(red->readable()) << "the renderer keeps the only copy once it has one";
}

TEST_F(ResourceTest, PictureAsSpriteCoversTheWholePicture) {
    auto sprite = Resources::load<engine::Sprite>("Textures/Sub/Blue");
    ASSERT_NE(sprite, nullptr);
    // The picture is 3 wide and 1 high, so the rectangle starts at the origin and takes all of it.
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 3, 1}));
    // The sprite shares the cached picture.
    EXPECT_EQ(sprite->texture, Resources::load<Texture>("Textures/Sub/Blue"));
}

TEST_F(ResourceTest, LoadAllTakesEveryAssetOfTheTypeUnderTheFolderInPathOrder) {
    // Subfolders are searched too. Each element is compared by pointer with a single load of its
    // path, which checks the order and the shared cache together.
    auto textures = Resources::loadAll<Texture>("Textures");
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_EQ(textures[0], Resources::load<Texture>("Textures/Red"));
    EXPECT_EQ(textures[1], Resources::load<Texture>("Textures/Sub/Blue"));
    EXPECT_EQ(textures[2], Resources::load<Texture>("Textures/Sub/Deeper/Red"));
    // Atlas pictures belong to their atlas and are not listed as pictures of their own.
    auto underAtlases = Resources::assetPaths(engine::AssetType::Texture, "SpriteAtlas");
    // The order is by byte value, where capitals come before small letters: "More" and "Other"
    // sort ahead of "icn08".
    EXPECT_EQ(underAtlases,
              (std::vector<std::string>{"SpriteAtlas/Groups/Icons/More/icn08",
                                        "SpriteAtlas/Groups/Icons/Other", "SpriteAtlas/Groups/Icons/icn08"}));
    // An empty folder stands for the whole root.
    auto texts = Resources::assetPaths(engine::AssetType::Text, "");
    EXPECT_EQ(texts, (std::vector<std::string>{"Config/Bean/Table", "Data/config", "Text/Hello"}));
    // An unknown folder gives an empty list, not a failure.
    EXPECT_TRUE(Resources::loadAll<Texture>("Nowhere").empty());
}

TEST_F(ResourceTest, UnloadDropsTheCacheShareButNotTheHoldersCopy) {
    auto red = Resources::load<Texture>("Textures/Red");
    ASSERT_NE(red, nullptr);
    // The way back from an object to its path is open while the cache still holds it.
    EXPECT_EQ(Resources::pathOf(red.get()), "Textures/Red");
    EXPECT_TRUE(Resources::unload(red));
    EXPECT_FALSE(Resources::isLoaded<Texture>("Textures/Red"));
    EXPECT_EQ(red->width(), 2);  // still usable by its holder
    // The result tells whether the cache had the asset; the first call already removed it.
    EXPECT_FALSE(Resources::unload(red));

    auto reads = Resources::fileLoads();
    auto again = Resources::load<Texture>("Textures/Red");
    // The old object is still held by red, so its address cannot be reused and a different pointer
    // really means a new object.
    EXPECT_NE(again, red);
    EXPECT_EQ(Resources::fileLoads(), reads + 1);

    EXPECT_TRUE(Resources::unload<Texture>("Textures/Red"));
    EXPECT_FALSE(Resources::unload<Texture>("Textures/Red"));
    // Objects that never came from the cache are accepted and answered with false.
    EXPECT_FALSE(Resources::unload(std::make_shared<int>(3)));
}

// The call only queues the work. Until a frame has run, the request is not done, its progress is 0
// and the cache knows nothing of the asset.
TEST_F(ResourceTest, AsyncLoadCompletesInALaterFrameWithTheCachedAsset) {
    auto request = Resources::loadAsync<Texture>("Textures/Red");
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);
    EXPECT_FALSE(Resources::isLoaded<Texture>("Textures/Red"));
    bool called = false;
    // The callback writes to a local variable, which is fine here because the frame that calls it
    // runs inside this test.
    request->onCompleted([&](engine::AsyncOperation&) { called = true; });
    frames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(request->asset(), Resources::load<Texture>("Textures/Red"));

    LogCapture log;
    auto missing = Resources::loadAsync<Texture>("Textures/Nope");
    // A missing asset still completes its request, with a null asset and the usual warning, so a
    // caller waiting for isDone does not wait forever.
    frames(1);
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
    EXPECT_TRUE(log.contains(LogChannel::Warning, "Textures/Nope"));
}

TEST_F(ResourceTest, ArchiveMountedFromMemoryIsSearchedBeforeTheRoot) {
    auto bytes = bftest::readBytes(bftest::fixturePath("bundle.zip"));
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(Resources::mountArchive("bundle", bytes));
    // Both the archive and the root have Text/Hello; the text shows which one answered.
    auto hello = Resources::load<TextAsset>("Text/Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text(), "hello from the bundle");
    ASSERT_NE(Resources::load<TextAsset>("Bundle/Only"), nullptr);
    // The root folder still serves what the archive lacks.
    EXPECT_NE(Resources::load<Texture>("Textures/Red"), nullptr);

    // The same bytes are mounted a second time under another name and folder. The entry
    // Bundle/Only is then reached as Bundles/ui/Bundle/Only.
    ASSERT_TRUE(Resources::mountArchive("nested", bytes, "Bundles/ui"));
    auto nested = Resources::load<TextAsset>("Bundles/ui/Bundle/Only");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->text(), "only in the bundle");

    // Folders match by whole segments: "Bundle" must not pick up the entries below "Bundles/ui",
    // although the letters agree.
    EXPECT_EQ(Resources::assetPaths(engine::AssetType::Text, "Bundle"),
              std::vector<std::string>{"Bundle/Only"});
    // Taken before the unmount so that the pointer can be compared afterwards.
    auto red = Resources::load<Texture>("Textures/Red");
    EXPECT_TRUE(Resources::unmountArchive("bundle"));
    EXPECT_FALSE(Resources::unmountArchive("bundle"));
    EXPECT_TRUE(Resources::assetPaths(engine::AssetType::Text, "Bundle").empty());
    // Assets read from the archive leave the cache with it; the root's own stay.
    EXPECT_FALSE(Resources::isLoaded<TextAsset>("Bundle/Only"));
    EXPECT_EQ(hello->text(), "hello from the bundle");  // the holder's copy lives on
    // With the archive gone the same path falls through to the root, which needs the cached
    // archive version to be dropped first.
    auto rootHello = Resources::load<TextAsset>("Text/Hello");
    ASSERT_NE(rootHello, nullptr);
    EXPECT_EQ(rootHello->text(), "hello");
    EXPECT_EQ(Resources::load<Texture>("Textures/Red"), red);
    // Unmounting goes by name, so the second mount of the same bytes keeps its assets.
    EXPECT_TRUE(Resources::isLoaded<TextAsset>("Bundles/ui/Bundle/Only"));
}

TEST_F(ResourceTest, BrokenArchivesAndMountPointsAreRefused) {
    LogCapture log;
    EXPECT_FALSE(Resources::mountArchive("junk", {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'}));
    EXPECT_FALSE(
        Resources::mountArchive("escape", bftest::readBytes(bftest::fixturePath("bundle.zip")), "../up"));
    // A zip whose end record points its directory past the end of the bytes.
    auto corrupt = bftest::readBytes(bftest::fixturePath("bundle.zip"));
    // A zip's end record takes 22 bytes when no comment follows it, and it lies at the very end.
    ASSERT_GE(corrupt.size(), 22u);
    // These four bytes are the directory offset in that record. Filled with 0x7f they read as
    // 2139062143, far beyond the data.
    for (size_t i = corrupt.size() - 6; i < corrupt.size() - 2; ++i) corrupt[i] = 0x7f;
    EXPECT_FALSE(Resources::mountArchive("corrupt", corrupt));
    // One error for each of the three refusals above; the count is taken before the later calls
    // can add to it.
    EXPECT_EQ(log.lines(LogChannel::Error).size(), 3u);
    // The refused names stay free for a good archive.
    EXPECT_TRUE(Resources::mountArchive("corrupt", bftest::readBytes(bftest::fixturePath("bundle.zip"))));
    EXPECT_FALSE(Resources::setRoot(bftest::fixturePath("no-such-folder")));
}

}  // namespace
