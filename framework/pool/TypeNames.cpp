/*
 * Both functions scan the name once, testing that a next character exists before they compare it,
 * so a lone ':' at the end counts as ordinary text.
 */
#include "framework/pool/TypeNames.h"

namespace BaseFramework {

std::string DottedTypeName(std::string_view cppName) {
    std::string out;
    out.reserve(cppName.size());
    for (std::size_t i = 0; i < cppName.size(); ++i) {
        if (cppName[i] == ':' && i + 1 < cppName.size() && cppName[i + 1] == ':') {
            out += '.';
            ++i;
            continue;
        }
        out += cppName[i];
    }
    return out;
}

std::string ShortTypeName(std::string_view cppName) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < cppName.size(); ++i) {
        char c = cppName[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // For "a::C<d::E>", start moves to 3 and then stays, because the second "::" is at depth
        // 1; the result is "C<d::E>".
        if (depth == 0 && c == ':' && i + 1 < cppName.size() && cppName[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return std::string(cppName.substr(start));
}

}  // namespace BaseFramework
