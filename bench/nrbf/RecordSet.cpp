/*
 * Builds a fixed set of game records from literals and, for the buildings, from the loop index
 * alone, so each call gives equal data and the encoded streams can be compared byte for byte. The
 * seven single records are filled first, then the list of buildings. Mono builds the same objects
 * on its side, so a value changed here must change there too, or the comparison fails.
 */
#include "bench/nrbf/RecordSet.h"

#include <string>

namespace {

Vector3Serializer At(float x, float y, float z) {
    return Vector3Serializer(glm::vec3(x, y, z));
}

}  // namespace

RecordSet RecordSet::Make() {
    RecordSet s;
    s.counter.locationSceneLv = 2, s.counter.unLockedSceneLv = 3;
    s.counter.playerPos_map = At(12.5f, 0, -3.25f);
    s.counter.playerPos_hall = Vector3Serializer(true);
    s.counter.atk = BigInt("123456789012345678901234567890");
    s.counter.atkLv = 14, s.counter.guideStep = 6;
    s.counter.prefsKey = "PVID_CounterInfo";

    s.user.Gold = BigInt("98765432109876543210");
    s.user.limitMineralEnums = std::vector<int32_t>{12, 9, 7, 4, 3, 0};
    s.user.mineralDic = UserInfo::MineralCounts{{0, 0}, {3, 41}, {4, 7}, {7, 1200}, {9, 2147483647}, {12, 5}};
    // A literal, not computed: 41 + 7 + 1200 + 5, without the 2147483647 at key 9, which is the
    // largest int32.
    s.user.totalMineralNum = 1253, s.user.RemovedAD = false;
    s.user.prefsKey = "PVID_UserInfo";

    s.setting._isMusicOn = true, s.setting._isSoundOn = false, s.setting._isVibratorOn = true;
    s.setting.prefsKey = "PVID_SettingInfo";

    using BaseFramework::NrbfDateTimeKind;
    s.time.lastLoginTime = {639012345678901234, NrbfDateTimeKind::Utc};
    s.time.lastQuitTime = {639012345000000000, NrbfDateTimeKind::Local};
    s.time.lastSignTime = {};
    s.time.prefsKey = "PVID_TimeInfo";

    s.device.udid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    s.device.af_id = "";
    s.device.idfa = "00000000-0000-0000-0000-000000000000";
    s.device.mac = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
    s.device.imei = "60303AE22B998861BCE3B28F33EEC1BE758A213C86C93C076DBE9F558C11C752";
    s.device.android_id = BaseFramework::NrbfText::Null();
    s.device.prefsKey = "PVID_DeviceInfo";

    s.version.firstVersionName = "1.0.0", s.version.firstVersionCode = 1;
    s.version.versionName = "1.2.0", s.version.versionCode = 12;
    s.version.prefsKey = "PVID_VersionInfo";

    s.account.nickname = "4721955019834567123";
    s.account.prefsKey = "PVID_AccountInfo";

    for (int i = 0; i < kBuildings; ++i) {
        bool turned = i % 2 == 1;
        BuildingSerialData b;
        b.sceneID = 1 + i / 25, b.index = i;
        b.HP = BigInt(std::to_string(int64_t{i + 1} * 987654321987));
        // Rows of ten, 2.5 apart and centred on zero: building 37 gets x = 7 * 2.5 - 11.25 = 6.25
        // and z = 3 * 2.5 - 11.25 = -3.75. The row needs the integer division before the cast.
        b.pos = At(static_cast<float>(i % 10) * 2.5f - 11.25f, 0, static_cast<float>(i / 10) * 2.5f - 11.25f);
        b.rotation.x = 0, b.rotation.z = 0;
        // Odd buildings are turned 45 degrees about y (the sine and cosine of 22.5 degrees); even
        // ones get the identity rotation.
        b.rotation.y = turned ? 0.38268343f : 0, b.rotation.w = turned ? 0.9238795f : 1;
        b.prefabIdx = static_cast<float>(i % 5);
        b.mineralEnum = i % 13, b.buildingEnum = i % 13, b.eliminatedCount = i % 17, b.gemType = i % 3;
        s.buildings.push_back(std::move(b));
    }
    return s;
}
