// [world][records] A building's stored record crosses between our codec and Mono's
// BinaryFormatter both ways, member for member. Fails (never skips) when Mono is missing.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/serialize/NrbfSerializer.h"
#include "tests/framework/serialize/MonoFixture.h"
#include "world/BuildingSerialData.h"

namespace {

using nrbftest::MonoFixture;
using nrbftest::ProcessResult;

// The record Mono's fixture writes ("building").
BuildingSerialData Sample() {
    // The values must match what Mono's fixture writes, since the test compares both directions
    // with them.
    BuildingSerialData b;
    // These hit points exceed the largest signed 64-bit number, 9223372036854775807, so a codec
    // that narrowed them would be caught.
    b.sceneID = 1, b.index = 7, b.HP = BigInt("12345678901234567890");
    b.pos = Vector3Serializer(glm::vec3(5.5f, 0, -2.25f));
    // A turn of 45 degrees about y: the sine and cosine of 22.5 degrees. x and z keep their
    // default of 0.
    b.rotation.y = 0.38268343f, b.rotation.w = 0.9238795f;
    b.prefabIdx = 3, b.mineralEnum = 4, b.buildingEnum = 4, b.eliminatedCount = 6, b.gemType = 2;
    return b;
}

TEST(BuildingRecordMono, TheRecordCrossesBothWays) {
    MonoFixture mono;
    ASSERT_TRUE(mono.ready()) << mono.error();

    auto theirs = mono.Scratch("building.bin");
    ProcessResult wrote = mono.Run({"write", "building", theirs.string()});
    ASSERT_EQ(wrote.exitCode, 0) << wrote.err;
    std::ifstream in(theirs, std::ios::binary);
    // The braces keep this from being parsed as a function declaration; the vector is filled from
    // the iterator range.
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Removed before any check, so a failing one leaves no file behind.
    std::filesystem::remove(theirs);
    std::optional<BuildingSerialData> read = BaseFramework::NrbfDeserialize<BuildingSerialData>(bytes);
    // An empty result means the bytes could not be decoded, and everything below dereferences it.
    ASSERT_TRUE(read);
    BuildingSerialData want = Sample();
    EXPECT_EQ(read->sceneID, want.sceneID);
    EXPECT_EQ(read->index, want.index);
    EXPECT_EQ(read->HP, want.HP);
    EXPECT_EQ(read->pos, want.pos);
    EXPECT_EQ(read->rotation, want.rotation);
    EXPECT_EQ(read->prefabIdx, want.prefabIdx);
    EXPECT_EQ(read->mineralEnum, want.mineralEnum);
    EXPECT_EQ(read->buildingEnum, want.buildingEnum);
    EXPECT_EQ(read->eliminatedCount, want.eliminatedCount);
    EXPECT_EQ(read->gemType, want.gemType);

    auto ours = mono.Scratch("building-ours.bin");
    {
        // The block closes the stream before Mono starts. Otherwise part of the record could still
        // sit in the buffer and Mono would read a short file.
        std::vector<uint8_t> out = BaseFramework::NrbfSerialize(want);
        std::ofstream file(ours, std::ios::binary);
        file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    }
    ProcessResult back =
        mono.Run({"read", "building", ours.string(), std::string(BaseFramework::kNrbfLibraryName)});
    std::filesystem::remove(ours);
    // Checked only after the removal, so the file goes even when Mono fails.
    ASSERT_EQ(back.exitCode, 0) << back.err;
    auto fields = nrbftest::ParseFields(back.out);
    // Mono's own text is compared here rather than a second decoding by our codec, where matching
    // mistakes in writing and reading would cancel out.
    EXPECT_EQ(fields["sceneID"], "1");
    EXPECT_EQ(fields["index"], "7");
    EXPECT_EQ(fields["HP"], "\"12345678901234567890\",False,False");
    // 5.5 and -2.25 are exact as binary floats, so they print without rounding.
    EXPECT_EQ(fields["pos"], "False,5.5,0,-2.25");
    // Mono prints the float with the nine digits "R" gives it.
    EXPECT_EQ(fields["rotation"], "0,0.382683426,0,0.9238795");
    EXPECT_EQ(fields["prefabIdx"], "3");
    EXPECT_EQ(fields["mineralEnum"], "4");
    EXPECT_EQ(fields["buildingEnum"], "4");
    EXPECT_EQ(fields["eliminatedCount"], "6");
    EXPECT_EQ(fields["gemType"], "2");
}

}  // namespace
