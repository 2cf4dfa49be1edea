/*
 * Looks up class members by name and words values for error messages. Names sit in the class info,
 * which objects of one class can share, while values sit in each object, so a lookup pairs the two
 * vectors by index. NrbfDescribe gives the type word that NrbfMismatch prints after "found".
 */
#include "framework/serialize/NrbfDocument.h"

#include <type_traits>

namespace BaseFramework {

const std::string& NrbfObject::ClassName() const {
    // The function returns a reference, so the fallback must outlive the call.
    static const std::string empty;
    return classInfo ? classInfo->name : empty;
}

const NrbfValue* NrbfObject::Member(std::string_view name) const {
    if (!classInfo) return nullptr;
    const auto& names = classInfo->memberNames;
    // Stops at the shorter vector, so a name that has no value counts as not found.
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
        if (names[i] == name) return &values[i];
    }
    return nullptr;
}

const NrbfValue* NrbfObject::Member(std::string_view name, size_t& next) const {
    // With members a, b, c and `next` 0, asking for "b" misses here, the scan finds it and sets
    // `next` to 2, and "c" then hits at once.
    if (classInfo && next < classInfo->memberNames.size() && next < values.size() &&
        classInfo->memberNames[next] == name)
        return &values[next++];
    const NrbfValue* found = Member(name);
    // `found` points into `values`, so the difference is its index. A miss leaves `next` alone,
    // and an absent member does not spoil the lookups after it.
    if (found) next = static_cast<size_t>(found - values.data()) + 1;
    return found;
}

std::string NrbfDescribe(const NrbfValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // An alternative not named in this chain lands in the last branch, which compiles only
            // for a type with a `target`.
            if constexpr (std::is_same_v<V, NrbfNull>)
                return "null";
            else if constexpr (std::is_same_v<V, bool>)
                return "Boolean";
            else if constexpr (std::is_same_v<V, uint8_t>)
                return "Byte";
            else if constexpr (std::is_same_v<V, int8_t>)
                return "SByte";
            else if constexpr (std::is_same_v<V, int16_t>)
                return "Int16";
            else if constexpr (std::is_same_v<V, uint16_t>)
                return "UInt16";
            else if constexpr (std::is_same_v<V, int32_t>)
                return "Int32";
            else if constexpr (std::is_same_v<V, uint32_t>)
                return "UInt32";
            else if constexpr (std::is_same_v<V, int64_t>)
                return "Int64";
            else if constexpr (std::is_same_v<V, uint64_t>)
                return "UInt64";
            else if constexpr (std::is_same_v<V, float>)
                return "Single";
            else if constexpr (std::is_same_v<V, double>)
                return "Double";
            else if constexpr (std::is_same_v<V, NrbfChar>)
                return "Char";
            else if constexpr (std::is_same_v<V, NrbfDecimal>)
                return "Decimal";
            else if constexpr (std::is_same_v<V, NrbfDateTime>)
                return "DateTime";
            else if constexpr (std::is_same_v<V, NrbfTimeSpan>)
                return "TimeSpan";
            else {
                // Tested first because the calls below dereference the target.
                if (!v.target) return "unresolved reference";
                if (v.target->IsString()) return "String";
                if (v.target->IsArray()) return "array";
                return "class '" + v.target->ClassName() + "'";
            }
        },
        value);
}

}  // namespace BaseFramework
