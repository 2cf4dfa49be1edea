// Feeds arbitrary bytes to the MS-NRBF reader, maps what it accepts onto records that use every
// member kind, dumps it as JSON, and checks that strict Base64 decoding round-trips exactly.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/serialize/Base64.h"
#include "framework/serialize/NrbfJson.h"
#include "framework/serialize/NrbfSerializer.h"

using namespace BaseFramework;

namespace {

// Describe hands each member to the visitor with its stored name, and every call returns something
// callable again, which is what lets the pairs chain.
struct FuzzPoint {
    static constexpr std::string_view kNrbfClassName = "Vector3Serializer";
    static constexpr bool kNrbfValueType = true;
    bool isNull = false;
    float x = 0, y = 0, z = 0;
    template <class M>
    void Describe(M& m) {
        m("isNull", isNull)("x", x)("y", y)("z", z);
    }
};

struct FuzzRow {
    static constexpr std::string_view kNrbfClassName = "BombBean";
    int32_t ID = 0;
    std::string ATK;
    template <class M>
    void Describe(M& m) {
        m("ID", ID)("ATK", ATK);
    }
};

// Templated on the dictionary type so the same "dic" member is tried both ways: a std::map sorts
// and holds a key once, a vector of pairs can hold duplicates in any order.
template <class Map>
struct FuzzRecord {
    static constexpr std::string_view kNrbfClassName = "Rec";
    int32_t i = 0;
    int64_t l = 0;
    float f = 0;
    bool b = false;
    std::string s;
    NrbfDateTime dt;
    FuzzPoint v1;
    // The optional can tell no list from an empty one; the plain vector in rows cannot.
    std::optional<std::vector<int32_t>> list;
    std::optional<Map> dic;
    std::vector<FuzzRow> rows;
    std::string prefsKey;
    template <class M>
    void Describe(M& m) {
        m("i", i)("l", l)("f", f)("b", b)("s", s)("dt", dt)("v1", v1)("list", list)("dic", dic)("rows", rows)(
            "prefsKey", prefsKey);
    }
};

// A SerializationError ends only this attempt, so the next target type still gets its turn; any
// other exception escapes to the fuzzer.
template <class T>
void TryMap(const NrbfDocument& document) {
    try {
        T value = NrbfFromDocument<T>(document);
        // What we could read we must be able to write and read back.
        std::vector<uint8_t> again = NrbfSerialize(value);
        (void)NrbfDeserialize<T>(again);
    } catch (const SerializationError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    try {
        NrbfDocument document = NrbfReader::Read(bytes);
        TryMap<FuzzRecord<std::map<int32_t, int32_t>>>(document);
        TryMap<FuzzRecord<std::vector<std::pair<int32_t, int32_t>>>>(document);
        // These two take the document's root itself as a list, not as a record.
        TryMap<std::vector<FuzzRow>>(document);
        TryMap<std::vector<int32_t>>(document);
        try {
            (void)NrbfToJson(document).dump();
        } catch (const SerializationError&) {
        }
    } catch (const SerializationError&) {
    }

    // The same bytes serve again as text, whether or not the reader accepted them.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        std::vector<uint8_t> decoded = Base64::Decode(text);
        // "QQ==" gives the byte 0x41 and encodes back to itself; "QR==" differs only in leftover
        // bits, so accepting it would yield "QQ==" and abort.
        if (Base64::Encode(decoded) != text) std::abort();  // strict decoding accepts only canonical text
    } catch (const SerializationError&) {
    }
    return 0;
}
