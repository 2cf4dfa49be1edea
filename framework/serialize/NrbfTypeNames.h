#pragma once
// The .NET type names the generic collections are written under, and the parser that reads the
// type arguments back out of such a name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/serialize/NrbfFormat.h"

namespace BaseFramework {

inline constexpr std::string_view kNrbfListPrefix = "System.Collections.Generic.List`1";
inline constexpr std::string_view kNrbfDictionaryPrefix = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view kNrbfComparerPrefix =
    "System.Collections.Generic.GenericEqualityComparer`1";
inline constexpr std::string_view kNrbfPairPrefix = "System.Collections.Generic.KeyValuePair`2";

// "System.Int32"
std::string NrbfSystemTypeName(NrbfPrimitiveType type);
// "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
std::string NrbfQualifiedSystemTypeName(NrbfPrimitiveType type);
// "Prefix[[A],[B]]" from assembly-qualified argument names.
std::string NrbfGenericName(std::string_view prefix, const std::vector<std::string>& qualifiedArguments);
// The argument type names (without their assembly) of a generic name that starts with `prefix`,
// or none when the name is not an instance of that generic or is malformed.
std::optional<std::vector<std::string>> NrbfGenericArguments(std::string_view name, std::string_view prefix);

}  // namespace BaseFramework
