/*
 * Builds the bracketed names of .NET generic types and splits them again, though the split drops
 * each argument's own assembly part and so does not give back the exact input of NrbfGenericName.
 */
#include "framework/serialize/NrbfTypeNames.h"

namespace BaseFramework {

std::string NrbfSystemTypeName(NrbfPrimitiveType type) {
    return "System." + std::string(NrbfPrimitiveName(type));
}

std::string NrbfQualifiedSystemTypeName(NrbfPrimitiveType type) {
    return NrbfSystemTypeName(type) +
           ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
}

std::string NrbfGenericName(std::string_view prefix, const std::vector<std::string>& qualifiedArguments) {
    std::string name(prefix);
    name += '[';
    for (size_t i = 0; i < qualifiedArguments.size(); ++i) {
        if (i) name += ',';
        name += '[' + qualifiedArguments[i] + ']';
    }
    name += ']';
    return name;
}

std::optional<std::vector<std::string>> NrbfGenericArguments(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    std::string_view rest = name.substr(prefix.size());
    // The bracket must follow the prefix directly, so a longer name that merely begins with it
    // gives none. "Prefix[]" passes and yields an empty list.
    if (rest.size() < 2 || rest.front() != '[' || rest.back() != ']') return std::nullopt;
    rest = rest.substr(1, rest.size() - 2);
    std::vector<std::string> arguments;
    size_t i = 0;
    while (i < rest.size()) {
        if (rest[i] != '[') return std::nullopt;
        int depth = 0;
        size_t start = i + 1, end = std::string_view::npos, comma = std::string_view::npos;
        // Finds the bracket closing this argument and the first comma at depth 1, where the
        // assembly part starts. In "[P[[A, x]], y]" the comma after A is at depth 3 and is
        // skipped, so the result is "P[[A, x]]", its inner assembly kept.
        for (size_t k = i; k < rest.size(); ++k) {
            if (rest[k] == '[')
                ++depth;
            else if (rest[k] == ']' && --depth == 0) {
                end = k;
                break;
            } else if (rest[k] == ',' && depth == 1 && comma == std::string_view::npos)
                comma = k;
        }
        if (end == std::string_view::npos) return std::nullopt;
        // An argument without an assembly part is taken whole.
        size_t stop = comma == std::string_view::npos ? end : comma;
        arguments.emplace_back(rest.substr(start, stop - start));
        i = end + 1;
        if (i < rest.size()) {
            if (rest[i] != ',') return std::nullopt;
            ++i;
        }
    }
    return arguments;
}

}  // namespace BaseFramework
