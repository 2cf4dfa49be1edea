// [data][records] Every record written and read back keeps every field, with the members in the
// order the stored format fixes (own fields, then prefsKey), nested values as value-type records.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/QuaternionSerializer.h"
#include "framework/serialize/NrbfJson.h"
#include "framework/serialize/NrbfReader.h"
#include "tests/data/RecordsFixture.h"

using BaseFramework::SerializeUtil;
using Json = nlohmann::ordered_json;

namespace {

// Decodes the written bytes into JSON without going through the record classes. The ordered JSON
// type keeps members as they were inserted, which the order checks below depend on.
Json Picture(const std::vector<uint8_t>& bytes) {
    return BaseFramework::NrbfToJson(BaseFramework::NrbfReader::Read(bytes));
}

// Goes through the text form and back, then writes the copy as binary. Comparing this with the
// picture of the original's direct binary form therefore covers both forms. The check is an EXPECT
// because a gtest ASSERT cannot be used in a function that returns a value.
template <class T>
Json RoundTripPicture(const T& record) {
    std::string text = SerializeUtil::SerializeToString(record);
    std::optional<T> back = SerializeUtil::Deserialize<T>(std::string_view(text));
    EXPECT_TRUE(back.has_value());
    return Picture(SerializeUtil::SerializeToBinary(*back));
}

// Lists the keys in picture order, including the "$class" entry that stands ahead of the record's
// own fields.
std::vector<std::string> MemberNames(const Json& picture) {
    std::vector<std::string> names;
    for (const auto& [key, value] : picture.items()) names.push_back(key);
    return names;
}

// One position is set and one is null, and atk is negative with more digits than 64 bits can hold,
// so the sign, the length and the null flag are all put to use. The coordinates are exact in
// binary floating point, so they can be compared without a tolerance.
CounterInfo FilledCounter() {
    CounterInfo c;
    c.locationSceneLv = 0;
    c.unLockedSceneLv = 4;
    c.playerPos_map = Vector3Serializer(glm::vec3(22.5f, -0.25f, -21.0f));
    c.playerPos_hall = Vector3Serializer(true);
    c.atk = BigInt("-123456789012345678901234567890");
    c.atkLv = 29;
    c.guideStep = 6;
    c.prefsKey = "PVID_CounterInfo";
    return c;
}

UserInfo FilledUser() {
    UserInfo u;
    u.Gold = BigInt("98765432109876543210");
    // The list is deliberately not in ascending order: sorting it on the way would change the
    // picture.
    u.limitMineralEnums = std::vector<int32_t>{9, 3, 0};
    // The last count is the int32 maximum. The total below is a field of its own and is stored as
    // given, not worked out from these counts.
    u.mineralDic = UserInfo::MineralCounts{{0, 0}, {3, 41}, {9, 2147483647}};
    u.totalMineralNum = 41;
    u.RemovedAD = true;
    u.prefsKey = "PVID_UserInfo";
    return u;
}

}  // namespace

TEST(RecordRoundTrip, EveryRecordKeepsEveryField) {
    CounterInfo counter = FilledCounter();
    UserInfo user = FilledUser();
    UserInfo freshUser;  // list and map absent: they must stay absent, not become empty
    freshUser.prefsKey = "PVID_UserInfo";
    SettingInfo settings;
    settings.isMusicOn(false);
    settings.isVibratorOn(false);
    settings.prefsKey = "PVID_SettingInfo";
    TimeInfo times;
    // The two times differ in kind as well as in ticks, so a kind lost or replaced by a fixed one
    // shows up in the comparison. lastSignTime keeps its default.
    times.lastLoginTime = {638448479981234567, BaseFramework::NrbfDateTimeKind::Utc};
    times.lastQuitTime = {638448479990000000, BaseFramework::NrbfDateTimeKind::Local};
    times.prefsKey = "PVID_TimeInfo";
    DeviceInfo device;
    device.udid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    device.af_id = "af";
    device.idfa = "idfa-1";
    device.mac = "m";
    device.imei = "i";
    // The two escaped bytes are one non-ASCII character in UTF-8; they must come back as the same
    // two bytes.
    device.android_id = "a\xc3\xa9";
    device.prefsKey = "PVID_DeviceInfo";
    VersionInfo version;
    version.firstVersionName = "1.0.0";
    version.firstVersionCode = 3;
    version.versionName = "1.2.0";
    version.versionCode = 12;
    version.prefsKey = "PVID_VersionInfo";
    AccountInfo account;
    account.nickname = "4611686018427387904";
    account.prefsKey = "PVID_AccountInfo";

    struct Case {
        const char* name;
        Json original, back;
    } cases[] = {
        {"CounterInfo", Picture(SerializeUtil::SerializeToBinary(counter)), RoundTripPicture(counter)},
        {"UserInfo", Picture(SerializeUtil::SerializeToBinary(user)), RoundTripPicture(user)},
        {"fresh UserInfo", Picture(SerializeUtil::SerializeToBinary(freshUser)), RoundTripPicture(freshUser)},
        {"SettingInfo", Picture(SerializeUtil::SerializeToBinary(settings)), RoundTripPicture(settings)},
        {"TimeInfo", Picture(SerializeUtil::SerializeToBinary(times)), RoundTripPicture(times)},
        {"DeviceInfo", Picture(SerializeUtil::SerializeToBinary(device)), RoundTripPicture(device)},
        {"VersionInfo", Picture(SerializeUtil::SerializeToBinary(version)), RoundTripPicture(version)},
        {"AccountInfo", Picture(SerializeUtil::SerializeToBinary(account)), RoundTripPicture(account)},
    };
    // Comparing the dumped text makes the member order count as well as the values, and a failure
    // prints both records in full.
    for (const auto& c : cases) EXPECT_EQ(c.original.dump(), c.back.dump()) << c.name;

    // The pictures themselves carry the values, so a field the writer skipped shows here.
    const Json& c = cases[0].original;
    // The comparison above would pass if a field were missing on both sides, so these lines check
    // against literal values. The cases are picked by index: 0 is CounterInfo, 1 UserInfo, 2 the
    // fresh UserInfo and 4 TimeInfo, so inserting a case above shifts them.
    EXPECT_EQ(c["playerPos_map"]["isNull"], false);
    EXPECT_EQ(c["playerPos_map"]["x"], 22.5);
    EXPECT_EQ(c["playerPos_hall"]["isNull"], true);
    // The digits and the sign are stored apart: value holds the magnitude without a minus, and
    // isNegative carries the sign.
    EXPECT_EQ(c["atk"]["value"], "123456789012345678901234567890");
    EXPECT_EQ(c["atk"]["isNegative"], true);
    EXPECT_EQ(c["guideStep"], 6);
    const Json& u = cases[1].original;
    // A map is pictured as a list of [key, value] pairs, since its keys are integers and JSON
    // object keys must be strings.
    EXPECT_EQ(u["mineralDic"]["$map"].dump(), "[[0,0],[3,41],[9,2147483647]]");
    EXPECT_EQ(u["limitMineralEnums"].dump(), "[9,3,0]");
    EXPECT_TRUE(cases[2].original["mineralDic"].is_null());
    // 2 is the stored number of the Local kind given to lastQuitTime above.
    EXPECT_EQ(cases[4].original["lastQuitTime"]["$kind"], 2);
}

// Uses the binary overload directly, without the text form. A null number must come back with its
// value absent, which is different from a number whose digits are "0".
TEST(RecordRoundTrip, NullBigIntAndNullPositionSurvive) {
    CounterInfo c;
    c.atk = BigInt(true);  // the "not computed" number: no digits at all
    c.playerPos_map = Vector3Serializer(false);
    std::optional<CounterInfo> back =
        SerializeUtil::Deserialize<CounterInfo>(SerializeUtil::SerializeToBinary(c));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->atk.isNull);
    EXPECT_FALSE(back->atk.value.has_value());
    EXPECT_TRUE(back->playerPos_map.isNull);
}

// Default-constructed records are enough here, because members are written even when they hold no
// value. The expected lists are spelled out by hand, so adding, renaming or moving a stored field
// fails this test until the list is changed on purpose.
TEST(RecordRoundTrip, MembersStandInTheStoredOrder) {
    struct Case {
        const char* name;
        Json picture;
        std::vector<std::string> members;
    } cases[] = {
        {"CounterInfo",
         Picture(SerializeUtil::SerializeToBinary(CounterInfo{})),
         {"$class", "locationSceneLv", "unLockedSceneLv", "playerPos_map", "playerPos_hall", "atk", "atkLv",
          "guideStep", "prefsKey"}},
        {"UserInfo",
         Picture(SerializeUtil::SerializeToBinary(UserInfo{})),
         {"$class", "Gold", "limitMineralEnums", "mineralDic", "totalMineralNum", "RemovedAD", "prefsKey"}},
        {"SettingInfo",
         Picture(SerializeUtil::SerializeToBinary(SettingInfo{})),
         {"$class", "_isMusicOn", "_isSoundOn", "_isVibratorOn", "prefsKey"}},
        {"TimeInfo",
         Picture(SerializeUtil::SerializeToBinary(TimeInfo{})),
         {"$class", "lastLoginTime", "lastQuitTime", "lastSignTime", "prefsKey"}},
        {"DeviceInfo",
         Picture(SerializeUtil::SerializeToBinary(DeviceInfo{})),
         {"$class", "udid", "af_id", "idfa", "mac", "imei", "android_id", "prefsKey"}},
        {"VersionInfo",
         Picture(SerializeUtil::SerializeToBinary(VersionInfo{})),
         {"$class", "firstVersionName", "firstVersionCode", "versionName", "versionCode", "prefsKey"}},
        {"AccountInfo",
         Picture(SerializeUtil::SerializeToBinary(AccountInfo{})),
         {"$class", "nickname", "prefsKey"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MemberNames(c.picture), c.members) << c.name;
        // The class name is stored bare, equal to the case name, with no namespace in front.
        EXPECT_EQ(c.picture["$class"], c.name);
    }
    Json counter = cases[0].picture;
    EXPECT_EQ(counter["atk"]["$class"], "BigInt");
    // Nested records have a fixed order too: BigInt puts its digits before the two flags, while
    // the position puts isNull before its coordinates.
    EXPECT_EQ(MemberNames(counter["atk"]),
              (std::vector<std::string>{"$class", "value", "isNegative", "isNull"}));
    EXPECT_EQ(MemberNames(counter["playerPos_map"]),
              (std::vector<std::string>{"$class", "isNull", "x", "y", "z"}));
}

TEST(RecordRoundTrip, WrappersOfPositionsAndRotations) {
    // Both bool values build a null position; the argument does not choose between null and set.
    // V3() of a null position gives the zero vector.
    EXPECT_TRUE(Vector3Serializer(false).isNull);
    EXPECT_TRUE(Vector3Serializer(true).isNull);
    EXPECT_EQ(Vector3Serializer(false).V3(), glm::vec3(0.0f));
    Vector3Serializer made(glm::vec3(1, 2, 3));
    EXPECT_FALSE(made.isNull);
    EXPECT_EQ(made.V3(), glm::vec3(1, 2, 3));

    // A quarter turn about y has x = z = 0 and y and w near 0.707, so mixing up w and x would
    // show. The floats are stored unchanged, hence the exact comparisons.
    glm::quat q = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    QuaternionSerializer stored(q);
    EXPECT_EQ(stored.w, q.w);
    EXPECT_EQ(stored.y, q.y);
    EXPECT_EQ(stored.Q(), q);
    // The record is written as the sole element of a list, so the picture is an array and the
    // record is its element 0. Here w comes last, although glm's component constructor takes it
    // first.
    Json picture = Picture(SerializeUtil::SerializeToBinary(std::vector<QuaternionSerializer>{stored}));
    EXPECT_EQ(MemberNames(picture[0]), (std::vector<std::string>{"$class", "x", "y", "z", "w"}));
}
