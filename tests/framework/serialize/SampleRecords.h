#pragma once
// C++ records with the shapes of the game's player records and config rows, mirroring the classes
// of fixture/NrbfFixture.cs so that streams can cross between us and Mono.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/serialize/NrbfFormat.h"
#include "framework/serialize/NrbfText.h"

namespace nrbftest {

using BaseFramework::NrbfDateTime;

struct BigInt {
    static constexpr std::string_view kNrbfClassName = "BigInt";
    static constexpr bool kNrbfValueType = true;
    std::string value;
    bool isNegative = false;
    bool isNull = false;
    template <class M>
    void Describe(M& m) {
        m("value", value)("isNegative", isNegative)("isNull", isNull);
    }
    bool operator==(const BigInt&) const = default;
};

struct Vector3Serializer {
    static constexpr std::string_view kNrbfClassName = "Vector3Serializer";
    static constexpr bool kNrbfValueType = true;
    bool isNull = false;
    float x = 0, y = 0, z = 0;
    template <class M>
    void Describe(M& m) {
        m("isNull", isNull)("x", x)("y", y)("z", z);
    }
    bool operator==(const Vector3Serializer&) const = default;
};

struct QuaternionSerializer {
    static constexpr std::string_view kNrbfClassName = "QuaternionSerializer";
    static constexpr bool kNrbfValueType = true;
    float x = 0, y = 0, z = 0, w = 0;
    template <class M>
    void Describe(M& m) {
        m("x", x)("y", y)("z", z)("w", w);
    }
    bool operator==(const QuaternionSerializer&) const = default;
};

// A class (not a struct) member: written once at the top level and referenced.
struct SampleNote {
    static constexpr std::string_view kNrbfClassName = "SampleNote";
    std::string text;
    int32_t n = 0;
    template <class M>
    void Describe(M& m) {
        m("text", text)("n", n);
    }
    bool operator==(const SampleNote&) const = default;
};

struct PlayerDataInfo {
    std::string prefsKey;
    template <class M>
    void Describe(M& m) {
        m("prefsKey", prefsKey);
    }
    bool operator==(const PlayerDataInfo&) const = default;
};

struct SampleRecord : PlayerDataInfo {
    static constexpr std::string_view kNrbfClassName = "SampleRecord";
    int32_t count = 1;
    float ratio = 0;
    bool flag = false;
    std::string name;
    int64_t total = 0;
    NrbfDateTime when;
    BigInt gold;
    Vector3Serializer pos;
    Vector3Serializer hall;
    QuaternionSerializer rot;
    std::optional<std::vector<int32_t>> kinds;
    std::optional<std::vector<std::pair<int32_t, int32_t>>> counts;  // keeps the entry order
    std::optional<SampleNote> note;

    template <class M>
    void Describe(M& m) {
        m("count", count)("ratio", ratio)("flag", flag)("name", name)("total", total)("when", when)("gold",
                                                                                                    gold);
        m("pos", pos)("hall", hall)("rot", rot)("kinds", kinds)("counts", counts)("note", note);
        PlayerDataInfo::Describe(m);
    }
    bool operator==(const SampleRecord&) const = default;
};

// Texts that may be null, as in the device record.
struct SampleDevice : PlayerDataInfo {
    static constexpr std::string_view kNrbfClassName = "SampleDevice";
    BaseFramework::NrbfText udid, idfa, android_id;
    template <class M>
    void Describe(M& m) {
        m("udid", udid)("idfa", idfa)("android_id", android_id);
        PlayerDataInfo::Describe(m);
    }
};

struct SampleBean {
    static constexpr std::string_view kNrbfClassName = "SampleBean";
    int32_t ID = 0;
    std::string ATK;
    std::string Price;
    float x = 0;
    template <class M>
    void Describe(M& m) {
        m("ID", ID)("ATK", ATK)("Price", Price)("x", x);
    }
    bool operator==(const SampleBean&) const = default;
};

// The values the fixture's "write record" shape holds.
SampleRecord FixtureRecord();
// The fixture's table rows: ID i, ATK 10*(i+1), Price 0 or 100*i, x 1.25*i.
std::vector<SampleBean> FixtureTable(int rows);

}  // namespace nrbftest
