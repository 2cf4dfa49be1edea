// [tools][nrbf] `nrbf dump` shows what the codec reads; `nrbf encode` makes the very bytes the game
// stores from that picture; unreadable input ends with status 2 and one line.

#include <gtest/gtest.h>

#include "data/BuildingSerialData.h"
#include "data/PlayerData.h"
#include "framework/serialize/Base64.h"
#include "framework/serialize/NrbfJson.h"
#include "framework/serialize/NrbfReader.h"
#include "framework/serialize/SerializeUtil.h"
#include "tests/tools/ToolRunner.h"

using BaseFramework::SerializeUtil;
using tooltest::Bytes;
using tooltest::RunTool;

namespace {

// Makes the expected dump in this process from the same reader and JSON conversion, with an indent
// of two and a final newline, so the tests need no stored text that could go stale.
std::string Picture(const std::vector<uint8_t>& bytes) {
    return BaseFramework::NrbfToJson(BaseFramework::NrbfReader::Read(bytes)).dump(2) + "\n";
}

UserInfo SampleUser() {
    UserInfo u;
    // Twenty digits and a minus sign: the value is past the range of int64, so it survives only
    // where the digits are kept as they are.
    u.Gold = BigInt("-98765432109876543210");
    u.limitMineralEnums = std::vector<int32_t>{7, 0};
    u.mineralDic = UserInfo::MineralCounts{{0, 0}, {7, 12}};
    u.totalMineralNum = 12;
    u.RemovedAD = true;
    u.prefsKey = "PVID_UserInfo";
    return u;
}

}  // namespace

TEST(NrbfCommand, DumpReadsFilesStandardInputAndBase64) {
    tooltest::TempFolder dir;
    std::vector<uint8_t> stream = SerializeUtil::SerializeToBinary(SampleUser());
    tooltest::WriteFile(dir / "user.bin", Bytes(stream));
    std::string expected = Picture(stream);

    // The same stream arrives by path, by standard input with no argument, by "-", and as Base64.
    // The last has a newline after it, as a text file or echo would give, which decoding must
    // accept.
    struct Case {
        std::vector<std::string> args;
        std::string input;
    } cases[] = {
        {{"nrbf", "dump", (dir / "user.bin").string()}, ""},
        {{"nrbf", "dump"}, Bytes(stream)},
        {{"nrbf", "dump", "-"}, Bytes(stream)},
        {{"nrbf", "dump", "--base64"}, BaseFramework::Base64::Encode(stream) + "\n"},
    };
    for (const auto& c : cases) {
        auto result = RunTool(c.args, c.input);
        EXPECT_EQ(result.status, 0) << c.args.back() << result.err;
        EXPECT_EQ(result.out, expected) << c.args.back();
    }
}

TEST(NrbfCommand, UnreadableInputEndsWithStatusTwoAndOneLine) {
    std::vector<uint8_t> stream = SerializeUtil::SerializeToBinary(SampleUser());
    // "cut" keeps the first 30 bytes of a good stream, so it fails part way and not at the start.
    // "AAE=A" has a character after the padding and a length of 5, which is no multiple of four.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;
    } cases[] = {
        {"garbage", {"nrbf", "dump"}, "this is not a stream"},
        {"empty", {"nrbf", "dump"}, ""},
        {"cut", {"nrbf", "dump"}, Bytes(std::vector<uint8_t>(stream.begin(), stream.begin() + 30))},
        {"bad Base64", {"nrbf", "dump", "--base64"}, "AAE=A"},
        {"missing file", {"nrbf", "dump", "/nonexistent/blastfield/file"}, ""},
        {"encode of no JSON", {"nrbf", "encode", "--class", "UserInfo"}, "{not json"},
        {"encode of a wrong member", {"nrbf", "encode", "--class", "UserInfo"}, R"({"Gold": {"value": 5}})"},
    };
    for (const auto& c : cases) {
        auto result = RunTool(c.args, c.input);
        EXPECT_EQ(result.status, 2) << c.what;
        EXPECT_EQ(result.errLines().size(), 1u) << c.what << ": " << result.err;
        // Nothing may reach standard output on failure, or a pipe would pass on half a picture.
        EXPECT_TRUE(result.out.empty()) << c.what;
    }
    // Runs the last case once more for its wording: the message gives the path down to the member,
    // since 5 is a number where the digits must be a text.
    auto wrongMember = RunTool({"nrbf", "encode", "--class", "UserInfo"}, R"({"Gold": {"value": 5}})");
    EXPECT_NE(wrongMember.err.find("UserInfo.Gold.value: expected a text"), std::string::npos)
        << wrongMember.err;
}

TEST(NrbfCommand, EncodeOfTheDumpGivesTheStoredBytesForEveryRecord) {
    CounterInfo counter;
    // -0.0 compares equal to 0 but has another sign bit, and 3.4028235e38 is the largest finite
    // float. The comparison below is of bytes, so losing either shows.
    counter.playerPos_map = Vector3Serializer(
        glm::vec3(0.1f, -0.0f, 3.4028235e38f));  // shortest float texts must read back exactly
    counter.atk = BigInt(true);
    counter.guideStep = 6;
    counter.prefsKey = "PVID_CounterInfo";
    TimeInfo times;
    // The kind goes into the record along with the time, so the picture has to carry both for the
    // bytes to come back.
    times.lastQuitTime = {638448479990000000, BaseFramework::NrbfDateTimeKind::Local};
    DeviceInfo device;
    device.udid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    VersionInfo version;
    version.firstVersionCode = 9;
    AccountInfo account;
    // All digits and yet a text: it must not turn into a number on the way through JSON.
    account.nickname = "4611686018427387904";
    SettingInfo settings;
    settings.isMusicOn(false);
    BuildingSerialData building;
    building.sceneID = 1, building.index = 42, building.HP = BigInt("-15"), building.prefabIdx = 5;
    building.pos = Vector3Serializer(glm::vec3(31.5f, 0, -7.25f));
    building.mineralEnum = 3, building.buildingEnum = 3, building.eliminatedCount = 12, building.gemType = 2;
    // UserInfo comes twice, filled and with its defaults, so its members are also tried when
    // nothing has been set.
    struct Case {
        const char* className;
        std::vector<uint8_t> stream;
    } cases[] = {
        {"UserInfo", SerializeUtil::SerializeToBinary(SampleUser())},
        {"UserInfo", SerializeUtil::SerializeToBinary(UserInfo{})},
        {"CounterInfo", SerializeUtil::SerializeToBinary(counter)},
        {"TimeInfo", SerializeUtil::SerializeToBinary(times)},
        {"DeviceInfo", SerializeUtil::SerializeToBinary(device)},
        {"VersionInfo", SerializeUtil::SerializeToBinary(version)},
        {"AccountInfo", SerializeUtil::SerializeToBinary(account)},
        {"SettingInfo", SerializeUtil::SerializeToBinary(settings)},
        {"BuildingSerialData", SerializeUtil::SerializeToBinary(building)},
    };
    for (const auto& c : cases) {
        auto dumped = RunTool({"nrbf", "dump"}, Bytes(c.stream));
        // Stops the test here, because encoding the output of a failed dump would only add a
        // misleading second failure.
        ASSERT_EQ(dumped.status, 0) << c.className << dumped.err;
        auto encoded = RunTool({"nrbf", "encode", "--class", c.className}, dumped.out);
        EXPECT_EQ(encoded.status, 0) << c.className << encoded.err;
        // Raw output is the stream and nothing more; a newline after it would already break the
        // equality. The Base64 form below does end with one.
        EXPECT_EQ(encoded.out, Bytes(c.stream)) << c.className;
        auto text = RunTool({"nrbf", "encode", "--class", c.className, "--base64"}, dumped.out);
        EXPECT_EQ(text.out, BaseFramework::Base64::Encode(c.stream) + "\n") << c.className;
    }
}

TEST(NrbfCommand, EncodeNeedsOneOfTheRecordClasses) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"nrbf", "encode"}, "--class NAME is needed"},
        {{"nrbf", "encode", "--class", "Nope"}, "no record class 'Nope'"},
        {{"nrbf", "frob"}, "no nrbf command 'frob'"},
        {{"nrbf"}, "missing a command"},
        {{"nrbf", "dump", "a", "b"}, "unexpected argument 'b'"},
    };
    for (const auto& c : cases) {
        // The input is valid JSON, so the failure can only come from the arguments. They give
        // status 64, apart from the 2 for input that cannot be used.
        auto result = RunTool(c.args, "{}");
        EXPECT_EQ(result.status, 64) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    // A picture of another class is refused, not stored under the wrong class.
    auto other = RunTool({"nrbf", "encode", "--class", "UserInfo"}, R"({"$class": "CounterInfo"})");
    // The command line is right and the content does not fit it, hence 2 and not 64.
    EXPECT_EQ(other.status, 2);
    auto help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* group : {"nrbf", "tables", "prefs"})
        EXPECT_NE(help.out.find(group), std::string::npos) << group;
}

TEST(NrbfCommand, EncodeKeepsANullTextNull) {
    std::string json = R"({"$class": "DeviceInfo", "udid": "u", "idfa": "", "android_id": null,
                           "prefsKey": "PVID_DeviceInfo"})";
    auto result = RunTool({"nrbf", "encode", "--class", "DeviceInfo"}, json);
    ASSERT_EQ(result.status, 0) << result.err;
    // Reads the encoded bytes with the codec directly, so a mistake that encode and dump share
    // could not cancel itself out. The dump command is tried on the same bytes afterwards.
    nlohmann::ordered_json picture = BaseFramework::NrbfToJson(
        BaseFramework::NrbfReader::Read(std::vector<uint8_t>(result.out.begin(), result.out.end())));
    // Null and empty are different stored values: android_id went in as null and idfa as "", and
    // neither may become the other.
    EXPECT_TRUE(picture["android_id"].is_null());
    EXPECT_EQ(picture["idfa"], "");
    EXPECT_EQ(picture["udid"], "u");

    auto dumped = RunTool({"nrbf", "dump"}, result.out);
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_TRUE(nlohmann::ordered_json::parse(dumped.out)["android_id"].is_null());
}
