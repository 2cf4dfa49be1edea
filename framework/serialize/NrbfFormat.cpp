/*
 * Tells a primitive type's .NET name, its fixed width and whether it may stand inline. The first
 * two switch on the enum, while the inline test takes the raw byte, so it can be asked before a
 * cast to NrbfPrimitiveType.
 */
#include "framework/serialize/NrbfFormat.h"

namespace BaseFramework {

std::string_view NrbfPrimitiveName(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
            return "Boolean";
        case NrbfPrimitiveType::Byte:
            return "Byte";
        case NrbfPrimitiveType::Char:
            return "Char";
        case NrbfPrimitiveType::Decimal:
            return "Decimal";
        case NrbfPrimitiveType::Double:
            return "Double";
        case NrbfPrimitiveType::Int16:
            return "Int16";
        case NrbfPrimitiveType::Int32:
            return "Int32";
        case NrbfPrimitiveType::Int64:
            return "Int64";
        case NrbfPrimitiveType::SByte:
            return "SByte";
        case NrbfPrimitiveType::Single:
            return "Single";
        case NrbfPrimitiveType::TimeSpan:
            return "TimeSpan";
        case NrbfPrimitiveType::DateTime:
            return "DateTime";
        case NrbfPrimitiveType::UInt16:
            return "UInt16";
        case NrbfPrimitiveType::UInt32:
            return "UInt32";
        case NrbfPrimitiveType::UInt64:
            return "UInt64";
        case NrbfPrimitiveType::Null:
            return "Null";
        case NrbfPrimitiveType::String:
            return "String";
    }
    // The switch has no default, which lets a compiler warn about an enumerator left out. A value
    // cast from an unlisted byte, such as 4, ends here.
    return "Unknown";
}

int NrbfPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
            return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        // Both are stored as one 64-bit number; a DateTime packs its kind into the top two bits.
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            return 8;
        // Unlisted codes give 0 too, so a 0 means "no fixed width" and does not show that the type
        // is valid.
        default:
            return 0;
    }
}

// Passing says nothing about width: 3 (Char) and 5 (Decimal) pass although their size is 0, while
// 0, 17 and 18 fail.
bool NrbfIsInlinePrimitive(uint8_t type) {
    // 4 is unused by the format; Null and String never stand inline.
    return type >= 1 && type <= 16 && type != 4;
}

}  // namespace BaseFramework
