#pragma once
// The enumerations and small value types of the MS-NRBF format (.NET's binary formatter), shared by
// the reader, the writer and the JSON dump.

#include <cstdint>
#include <optional>
#include <string_view>

namespace BaseFramework {

enum class NrbfRecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// BinaryArray shapes; the "Offset" kinds carry lower bounds.
enum class NrbfArrayKind : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

enum class NrbfDateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A .NET DateTime as the format stores it: 62 bits of ticks (100 ns since 0001-01-01) and the kind
// in the top two bits. The default is DateTime.MinValue.
struct NrbfDateTime {
    int64_t ticks = 0;
    NrbfDateTimeKind kind = NrbfDateTimeKind::Unspecified;

    static constexpr int64_t kTicksMask = (int64_t{1} << 62) - 1;
    // DateTime.MaxValue, 9999-12-31 23:59:59.9999999.
    static constexpr int64_t kMaxTicks = 3155378975999999999;
    static NrbfDateTime FromRaw(uint64_t raw) {
        return {static_cast<int64_t>(raw & static_cast<uint64_t>(kTicksMask)),
                static_cast<NrbfDateTimeKind>(raw >> 62)};
    }
    uint64_t ToRaw() const {
        return (static_cast<uint64_t>(ticks) & static_cast<uint64_t>(kTicksMask)) |
               (static_cast<uint64_t>(kind) << 62);
    }
    bool operator==(const NrbfDateTime&) const = default;
};

struct NrbfTimeSpan {
    int64_t ticks = 0;
    bool operator==(const NrbfTimeSpan&) const = default;
};

// A char primitive, kept as its Unicode code point.
struct NrbfChar {
    char32_t codePoint = 0;
    bool operator==(const NrbfChar&) const = default;
};

// The .NET name of a primitive type ("Int32"), for messages and generic type names.
std::string_view NrbfPrimitiveName(NrbfPrimitiveType type);
// Bytes a primitive takes inline; 0 for the variable-length ones (Char, Decimal, String, Null).
int NrbfPrimitiveSize(NrbfPrimitiveType type);
// Whether the byte names a primitive that can stand inline as a member value or array element.
bool NrbfIsInlinePrimitive(uint8_t type);

}  // namespace BaseFramework
