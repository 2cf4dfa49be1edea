// The .NET side of bench_nrbf, run under Mono: the seven player records and 100 building records
// with the game's shapes and the same values as RecordSet.cpp, timed through BinaryFormatter.
// The assembly is named and versioned as the game's library, so the streams it writes are the
// ones our writer must give byte for byte.
//
//   mono Blastfield.exe <rounds> <streams file>
//
// Writes every stream of one round to the file (a 4-byte little-endian length before each) and
// prints "encode_us=<median per round>" and "decode_us=<median per round>".

using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable] public struct BigInt { public string value; public bool isNegative; public bool isNull; }
[Serializable] public struct Vector3Serializer { public bool isNull; public float x, y, z; }
[Serializable] public struct QuaternionSerializer { public float x, y, z, w; }

// A public key: Mono lists an inherited protected field once per base class ("prefsKey",
// "PlayerDataInfo`1+prefsKey", ...), a public one once, as our records carry it.
[Serializable] public class PlayerDataInfo { public string prefsKey; public string Key { set { prefsKey = value; } } }
[Serializable] public class PlayerDataInfo<T> : PlayerDataInfo where T : PlayerDataInfo<T> { }

[Serializable] public class CounterInfo : PlayerDataInfo<CounterInfo> {
    public int locationSceneLv = 1; public int unLockedSceneLv = 1;
    public Vector3Serializer playerPos_map; public Vector3Serializer playerPos_hall;
    public BigInt atk; public int atkLv; public int guideStep;
}
[Serializable] public class UserInfo : PlayerDataInfo<UserInfo> {
    public BigInt Gold; public List<int> limitMineralEnums; public Dictionary<int, int> mineralDic;
    public int totalMineralNum; public bool RemovedAD;
}
[Serializable] public class SettingInfo : PlayerDataInfo<SettingInfo> {
    public bool _isMusicOn = true; public bool _isSoundOn = true; public bool _isVibratorOn = true;
}
[Serializable] public class TimeInfo : PlayerDataInfo<TimeInfo> {
    public DateTime lastLoginTime; public DateTime lastQuitTime; public DateTime lastSignTime;
}
[Serializable] public class DeviceInfo : PlayerDataInfo<DeviceInfo> {
    public string udid; public string af_id; public string idfa; public string mac; public string imei; public string android_id;
}
[Serializable] public class VersionInfo : PlayerDataInfo<VersionInfo> {
    public string firstVersionName; public int firstVersionCode = -1; public string versionName = "0.0.0"; public int versionCode;
}
[Serializable] public class AccountInfo : PlayerDataInfo<AccountInfo> { public string nickname; }

[Serializable] public class BuildingSerialData {
    public int sceneID; public int index; public BigInt HP; public Vector3Serializer pos; public QuaternionSerializer rotation;
    public float prefabIdx; public int mineralEnum; public int buildingEnum; public int eliminatedCount; public int gemType;
}

static class Bench {
    static BigInt Big(string digits) { return new BigInt { value = digits, isNegative = false, isNull = false }; }
    static Vector3Serializer At(float x, float y, float z) { return new Vector3Serializer { isNull = false, x = x, y = y, z = z }; }

    static List<object> Records() {
        var all = new List<object>();
        var counter = new CounterInfo {
            locationSceneLv = 2, unLockedSceneLv = 3, playerPos_map = At(12.5f, 0f, -3.25f),
            playerPos_hall = new Vector3Serializer { isNull = true }, atk = Big("123456789012345678901234567890"),
            atkLv = 14, guideStep = 6 };
        counter.Key = "PVID_CounterInfo";
        all.Add(counter);

        var user = new UserInfo { Gold = Big("98765432109876543210"), totalMineralNum = 1253, RemovedAD = false };
        user.limitMineralEnums = new List<int>();
        foreach (int kind in new[] { 12, 9, 7, 4, 3, 0 }) user.limitMineralEnums.Add(kind);
        user.mineralDic = new Dictionary<int, int>();
        int[,] counts = { { 0, 0 }, { 3, 41 }, { 4, 7 }, { 7, 1200 }, { 9, 2147483647 }, { 12, 5 } };
        for (int i = 0; i < counts.GetLength(0); ++i) user.mineralDic.Add(counts[i, 0], counts[i, 1]);
        user.Key = "PVID_UserInfo";
        all.Add(user);

        var setting = new SettingInfo { _isMusicOn = true, _isSoundOn = false, _isVibratorOn = true };
        setting.Key = "PVID_SettingInfo";
        all.Add(setting);

        var time = new TimeInfo {
            lastLoginTime = new DateTime(639012345678901234L, DateTimeKind.Utc),
            lastQuitTime = new DateTime(639012345000000000L, DateTimeKind.Local),
            lastSignTime = DateTime.MinValue };
        time.Key = "PVID_TimeInfo";
        all.Add(time);

        var device = new DeviceInfo {
            udid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301", af_id = "",
            idfa = "00000000-0000-0000-0000-000000000000",
            mac = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08",
            imei = "60303AE22B998861BCE3B28F33EEC1BE758A213C86C93C076DBE9F558C11C752", android_id = null };
        device.Key = "PVID_DeviceInfo";
        all.Add(device);

        var version = new VersionInfo { firstVersionName = "1.0.0", firstVersionCode = 1, versionName = "1.2.0", versionCode = 12 };
        version.Key = "PVID_VersionInfo";
        all.Add(version);

        var account = new AccountInfo { nickname = "4721955019834567123" };
        account.Key = "PVID_AccountInfo";
        all.Add(account);

        for (int i = 0; i < 100; ++i) {
            bool turned = i % 2 == 1;
            all.Add(new BuildingSerialData {
                sceneID = 1 + i / 25, index = i, HP = Big(((long)(i + 1) * 987654321987L).ToString()),
                pos = At((i % 10) * 2.5f - 11.25f, 0f, (i / 10) * 2.5f - 11.25f),
                rotation = new QuaternionSerializer { x = 0f, y = turned ? 0.38268343f : 0f, z = 0f, w = turned ? 0.9238795f : 1f },
                prefabIdx = i % 5, mineralEnum = i % 13, buildingEnum = i % 13, eliminatedCount = i % 17, gemType = i % 3 });
        }
        return all;
    }

    static double Median(List<double> values) {
        values.Sort();
        return values[values.Count / 2];
    }

    static int Main(string[] args) {
        if (args.Length != 2) {
            Console.Error.WriteLine("usage: <rounds> <streams file>");
            return 2;
        }
        int rounds = int.Parse(args[0]);
        List<object> records = Records();
        var formatter = new BinaryFormatter();
        var streams = new byte[records.Count][];
        var encode = new List<double>();
        var decode = new List<double>();
        int warmup = Math.Max(10, rounds / 10);
        for (int round = 0; round < warmup + rounds; ++round) {
            var clock = Stopwatch.StartNew();
            for (int i = 0; i < records.Count; ++i) {
                var memory = new MemoryStream();
                formatter.Serialize(memory, records[i]);
                streams[i] = memory.ToArray();
            }
            double encoded = clock.Elapsed.TotalMilliseconds * 1000;
            clock.Restart();
            for (int i = 0; i < records.Count; ++i) {
                if (formatter.Deserialize(new MemoryStream(streams[i])) == null) return 1;
            }
            double decoded = clock.Elapsed.TotalMilliseconds * 1000;
            if (round < warmup) continue;
            encode.Add(encoded);
            decode.Add(decoded);
        }
        using (var file = new BinaryWriter(File.Create(args[1]))) {
            foreach (byte[] stream in streams) {
                file.Write(stream.Length);
                file.Write(stream);
            }
        }
        Console.WriteLine("encode_us=" + Median(encode).ToString(System.Globalization.CultureInfo.InvariantCulture));
        Console.WriteLine("decode_us=" + Median(decode).ToString(System.Globalization.CultureInfo.InvariantCulture));
        return 0;
    }
}
