// [data][device][version] The device record never keeps a raw hardware id; the version record
// saves only when the version changes; nicknames and version comparison.

#include <gtest/gtest.h>

#include <regex>

#include <set>
#include "framework/android/DeviceIdentity.h"
#include "framework/android/Guid.h"
#include "tests/data/RecordsFixture.h"
#include "tests/framework/android/FakeInterfaces.h"
#include "tests/support/LogCapture.h"

using BaseFramework::DeviceIdentity;
using datatest::RecordsTest;

// A single Refresh fills the record and stores it. The test then compares three views of the
// result: the live record, the record decoded from the store, and the log lines written on the
// way.
TEST_F(RecordsTest, DeviceRefreshStoresSaltedHashesNeverRawIds) {
    DeviceInfo& device = PlayerData::deviceInfo();
    bftest::LogCapture log;
    int finished = 0;
    device.Refresh([&] { ++finished; });
    EXPECT_EQ(finished, 1);  // no advertising id on the desktop: done at once

    // The pattern is that of a version 4 UUID: the third group starts with 4 and the fourth with
    // 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        device.udid.str(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << device.udid;
    struct Case {
        const char* field;
        std::string value;
        std::string raw;
    } cases[] = {{"mac", device.mac, datatest::kRawMac},
                 {"imei", device.imei, datatest::kRawImei},
                 {"android_id", device.android_id, datatest::kRawAndroidId}};
    std::string stored = prefs().getString("PVID_DeviceInfo");
    std::optional<DeviceInfo> back =
        BaseFramework::SerializeUtil::Deserialize<DeviceInfo>(std::string_view(stored));
    ASSERT_TRUE(back);
    for (const auto& c : cases) {
        // A hash is 64 lowercase hex digits. Hashing the raw id again gives the same text because
        // both calls use the salt of this install.
        EXPECT_TRUE(std::regex_match(c.value, std::regex("[0-9a-f]{64}"))) << c.field;
        EXPECT_EQ(c.value, DeviceIdentity::Hash(c.raw)) << c.field;
        for (const auto& entry : log.entries())
            EXPECT_EQ(entry.message.find(c.raw), std::string::npos) << entry.message;
    }
    EXPECT_EQ(back->mac, device.mac);
    EXPECT_EQ(back->imei, device.imei);
    EXPECT_EQ(back->udid, device.udid);
    EXPECT_EQ(stored.find("356938035643809"), std::string::npos);

    // A second refresh keeps what is there.
    std::string udid = device.udid;
    // Refresh accepts a null callback. The udid was copied beforehand because device refers to the
    // live record, which would otherwise be compared with itself.
    device.Refresh(nullptr);
    EXPECT_EQ(device.udid, udid);
}

TEST_F(RecordsTest, DeviceHashesStayPutAcrossRunsOfOneInstall) {
    std::string first = DeviceIdentity::Hash("aa:bb");
    EXPECT_EQ(DeviceIdentity::Hash("aa:bb"), first);
    EXPECT_NE(DeviceIdentity::Hash("aa:bc"), first);
    // A missing id stays empty instead of becoming the hash of nothing, so it can still be told
    // from a real one.
    EXPECT_EQ(DeviceIdentity::Hash(""), "");
    // Another install has another salt, so its hash of the same id differs.
    prefs().deleteKey(DeviceIdentity::kSaltKey);
    // Deleting the stored salt plays the part of a new install: the next call works with a
    // different salt, while first still holds the old result.
    EXPECT_NE(DeviceIdentity::Hash("aa:bb"), first);
}

TEST_F(RecordsTest, AdvertisingIdArrivesLaterAndIsSaved) {
    std::function<void(const std::string&)> answer;
    // The hook keeps the reply function instead of calling it, so the test decides when the id
    // arrives. Returning true means that a request is under way.
    DeviceInfo::advertisingIdRequest() = [&answer](std::function<void(const std::string&)> reply) {
        answer = std::move(reply);
        return true;
    };
    DeviceInfo& device = PlayerData::deviceInfo();
    int finished = 0;
    device.Refresh([&] { ++finished; });
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(answer);
    EXPECT_EQ(device.idfa, "");
    // The reply does everything before it returns: it sets idfa, stores the record and runs the
    // callback given to Refresh.
    answer("38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(device.idfa, "38400000-8cf0-11bd-b23e-10b96e40000d");
    std::optional<DeviceInfo> stored = BaseFramework::SerializeUtil::Deserialize<DeviceInfo>(
        std::string_view(prefs().getString("PVID_DeviceInfo")));
    EXPECT_EQ(stored->idfa, device.idfa);

    // Known already: done at once, no request.
    answer = nullptr;
    // With answer emptied first, any new request would fill it again through the hook, so an empty
    // answer afterwards proves that none was made.
    device.Refresh([&] { ++finished; });
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(answer);

    // A request that cannot be made also finishes at once; an empty answer stores nothing.
    device.idfa.clear();
    // idfa was cleared so that Refresh has a reason to ask again. False means no reply will come,
    // so Refresh has to run the callback itself.
    DeviceInfo::advertisingIdRequest() = [](std::function<void(const std::string&)>) { return false; };
    device.Refresh([&] { ++finished; });
    EXPECT_EQ(finished, 3);
    // This hook replies before it returns. The count going from 3 to 4 shows that the callback
    // still runs only once.
    DeviceInfo::advertisingIdRequest() = [](std::function<void(const std::string&)> reply) {
        reply("");
        return true;
    };
    device.Refresh([&] { ++finished; });
    EXPECT_EQ(finished, 4);
    EXPECT_EQ(device.idfa, "");
}

TEST_F(RecordsTest, VersionRefreshSavesOnlyWhenTheVersionChanges) {
    VersionInfo& version = PlayerDataInfo<VersionInfo>::instance();  // not through the front: no refresh yet
    // -1 and "0.0.0" are the values of a record that has not seen any version yet; the first
    // Refresh fills both the first and the current version.
    EXPECT_EQ(version.firstVersionCode, -1);
    EXPECT_EQ(version.versionName, "0.0.0");
    std::string created = prefs().getString("PVID_VersionInfo");

    version.Refresh("1.0.3", 7);
    EXPECT_EQ(version.firstVersionName, "1.0.3");
    EXPECT_EQ(version.firstVersionCode, 7);
    EXPECT_EQ(version.versionName, "1.0.3");
    EXPECT_EQ(version.versionCode, 7);
    std::string saved = prefs().getString("PVID_VersionInfo");
    EXPECT_NE(saved, created);
    // The stored text matches the complete live record, so the save came after the last field was
    // set.
    EXPECT_EQ(saved, BaseFramework::SerializeUtil::SerializeToString(version));

    // The marker replaces only the stored text, not the live record. A save would overwrite it, so
    // its survival shows that refreshing with the same version writes nothing.
    prefs().setString("PVID_VersionInfo", "marker");
    version.Refresh("1.0.3", 7);
    EXPECT_EQ(prefs().getString("PVID_VersionInfo"), "marker");

    version.Refresh("1.1.0", 9);  // an update keeps the first version
    EXPECT_EQ(version.firstVersionName, "1.0.3");
    EXPECT_EQ(version.firstVersionCode, 7);
    EXPECT_EQ(version.versionCode, 9);
    EXPECT_NE(prefs().getString("PVID_VersionInfo"), "marker");
}

// Missing parts count as zero, so "1.2" equals "1.2.0" and "0.0.0" equals "0". Parts compare as
// numbers: "1.10" is above "1.9" because 10 is above 9, though as text it would sort below.
TEST(VersionCompare, ComparesPartByPartAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"1.2", "1.2.0", 0},   {"1.10", "1.9", 1}, {"1.9", "1.10", -1}, {"2", "1.99.99", 1},
        {"1.0.3", "1.0.3", 0}, {"0.0.0", "0", 0},  {"1.2.1", "1.2", 1}, {"10.0", "9.9", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionInfo::VersionCompare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(AccountNickname, IsAlwaysAPositiveNineteenDigitNumber) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string name = AccountInfo::GenNickname();
        ASSERT_TRUE(std::regex_match(name, std::regex("[1-9][0-9]{18}"))) << name;
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(AccountNickname, ReadsTheGuidBytesLittleEndian) {
    // The bytes .NET gives for 3f2504e0-4f89-41d3-9a0c-0305e82c3301.
    std::array<uint8_t, 16> bytes = {0xe0, 0x04, 0x25, 0x3f, 0x89, 0x4f, 0xd3, 0x41,
                                     0x9a, 0x0c, 0x03, 0x05, 0xe8, 0x2c, 0x33, 0x01};
    // The first three groups are stored with their lowest byte first: e0 04 25 3f reads as
    // 3f2504e0, 89 4f as 4f89 and d3 41 as 41d3. The last eight bytes are read in the order they
    // stand.
    auto guid = BaseFramework::Guid::FromBytes(bytes);
    EXPECT_EQ(guid.ToString(), "3f2504e0-4f89-41d3-9a0c-0305e82c3301");
}

// The expected values follow the interface index, not the place in the list. An all-zero address
// such as that of lo is passed over and the first real one is taken, so eth0 at index 2 comes
// before en0 at 3, and docker0 at 2 before en0 at 5. An en0 reached with a zero address ends the
// search with an empty result, even though eth0 follows. The result is upper case without colons.
TEST(DeviceMacAddress, En0WinsElseTheFirstInterfaceWithAnAddress) {
    struct Nic {
        const char* name;
        int index;
        const char* address;
    };
    struct Case {
        std::vector<Nic> nics;
        const char* expected;
    } cases[] = {
        {{{"lo", 1, "00:00:00:00:00:00"}, {"eth0", 2, "3c:52:82:00:00:01"}, {"en0", 3, "a4:5e:60:d1:22:33"}},
         "3C5282000001"},
        {{{"lo", 1, "00:00:00:00:00:00"}, {"en0", 2, "00:00:00:00:00:00"}, {"eth0", 3, "3c:52:82:00:00:01"}},
         ""},
        {{{"en0", 5, "a4:5e:60:d1:22:33"}, {"docker0", 2, "02:42:ac:11:00:01"}}, "0242AC110001"},
        {{{"lo", 1, "00:00:00:00:00:00"}}, ""},
    };
    for (const auto& c : cases) {
        // Each case builds its own interface tree and passes its root along, so the network cards
        // of the test machine play no part.
        androidtest::FakeInterfaces net;
        for (const auto& nic : c.nics) net.Add(nic.name, nic.index, nic.address, true);
        bftest::LogCapture log;
        EXPECT_EQ(DeviceInfo::GetMacAddress(net.root()), c.expected);
        // The log is searched for the address both as it is read and as it is returned, since
        // either spelling would give it away.
        for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find("3c:52"), std::string::npos);
        for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find("3C52"), std::string::npos);
    }
}
