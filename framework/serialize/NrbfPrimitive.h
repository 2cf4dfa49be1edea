/*
 * Maps C++ types to .NET primitive type codes at compile time and writes their values as bare
 * bytes. The concept is satisfied by the types that have a mapping, and the list code uses it to
 * choose between inline values and records.
 */
#pragma once
// The C++ types that stand for .NET primitives in a record description, and how each one is
// written inline.

#include <cstdint>

#include "framework/serialize/NrbfFormat.h"
#include "framework/serialize/NrbfStreamWriter.h"

namespace BaseFramework {

// Left empty so that an unmapped type has no `type` member and fails NrbfPrimitive quietly instead
// of breaking the build.
template <class T>
struct NrbfPrimitiveOf {};
template <>
struct NrbfPrimitiveOf<bool> {
    static constexpr auto type = NrbfPrimitiveType::Boolean;
};
template <>
struct NrbfPrimitiveOf<uint8_t> {
    static constexpr auto type = NrbfPrimitiveType::Byte;
};
template <>
struct NrbfPrimitiveOf<int8_t> {
    static constexpr auto type = NrbfPrimitiveType::SByte;
};
template <>
struct NrbfPrimitiveOf<int16_t> {
    static constexpr auto type = NrbfPrimitiveType::Int16;
};
template <>
struct NrbfPrimitiveOf<uint16_t> {
    static constexpr auto type = NrbfPrimitiveType::UInt16;
};
template <>
struct NrbfPrimitiveOf<int32_t> {
    static constexpr auto type = NrbfPrimitiveType::Int32;
};
template <>
struct NrbfPrimitiveOf<uint32_t> {
    static constexpr auto type = NrbfPrimitiveType::UInt32;
};
template <>
struct NrbfPrimitiveOf<int64_t> {
    static constexpr auto type = NrbfPrimitiveType::Int64;
};
template <>
struct NrbfPrimitiveOf<uint64_t> {
    static constexpr auto type = NrbfPrimitiveType::UInt64;
};
template <>
struct NrbfPrimitiveOf<float> {
    static constexpr auto type = NrbfPrimitiveType::Single;
};
template <>
struct NrbfPrimitiveOf<double> {
    static constexpr auto type = NrbfPrimitiveType::Double;
};
template <>
struct NrbfPrimitiveOf<NrbfDateTime> {
    static constexpr auto type = NrbfPrimitiveType::DateTime;
};
template <>
struct NrbfPrimitiveOf<NrbfTimeSpan> {
    static constexpr auto type = NrbfPrimitiveType::TimeSpan;
};

template <class T>
concept NrbfPrimitive = requires {
    NrbfPrimitiveOf<T>::type;
};

// Writes no record or type byte, so the type must already have been declared, as an array header
// does. The special cases come first; the rest go out at their own width, an int16_t as two bytes.
template <NrbfPrimitive T>
void NrbfWritePrimitive(NrbfStreamWriter& out, const T& value) {
    // Written as exactly 1 or 0, whatever bool looks like in memory.
    if constexpr (std::is_same_v<T, bool>)
        out.U8(value ? 1 : 0);
    else if constexpr (std::is_same_v<T, NrbfDateTime>)
        out.DateTime(value);
    else if constexpr (std::is_same_v<T, NrbfTimeSpan>)
        out.Raw(value.ticks);
    else
        out.Raw(value);
}

}  // namespace BaseFramework
