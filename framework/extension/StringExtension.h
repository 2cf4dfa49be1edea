#pragma once
// Helpers on texts. Case changes and comparisons are for ASCII letters (the game's keys and names);
// other characters are compared as they are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/DotNetText.h"
#include "framework/util/DateTime.h"

namespace BaseFramework {

class StringExtension {
  public:
    static bool Any(const std::string* s) { return s && !s->empty(); }
    static bool IsNullOrEmpty(const std::string* s) { return !s || s->empty(); }

    static std::string UppercaseFirst(std::string_view s);
    static std::string LowercaseFirst(std::string_view s);
    // Composite formatting ("{0}", "{0,3}", "{0:D2}"); the text itself when there are no
    // arguments or it cannot be formatted (a malformed item, a missing argument).
    static std::string Format(std::string_view s, const std::vector<std::string>& args);
    static std::string AddPrefix(std::string_view s, const std::string* prefix);
    static std::string AddSuffix(std::string_view s, const std::string* suffix);
    template <class P>
    static std::string AddPrefix(std::string_view s, const P& prefix) {
        return ToText(prefix) + std::string(s);
    }
    template <class P>
    static std::string AddSuffix(std::string_view s, const P& suffix) {
        return std::string(s) + ToText(suffix);
    }
    static std::string Join(std::string_view s, std::string_view target, std::string_view split = {});
    // The text followed by `s`, or by the formatted text (Format's rules).
    static std::string Append(std::string_view text, std::string_view s) {
        return std::string(text) + std::string(s);
    }
    static std::string AppendFormat(std::string_view text, std::string_view format,
                                    const std::vector<std::string>& args) {
        return std::string(text) + Format(format, args);
    }

    static bool EqualsIgnoreCase(const std::string* a, const std::string* b);
    static bool StartsWithIgnoreCase(const std::string* s, const std::string* prefix);
    static bool EndsWithIgnoreCase(const std::string* s, const std::string* suffix);
    // Replaces the upper-case, then the lower-case form of `oldText`; mixed-case forms stay.
    static std::string ReplaceIgnoreCase(std::string_view s, const std::string* oldText,
                                         const std::string* newText);
    static std::string ReplaceIgnoreCase(std::string_view s, char oldChar, char newChar);

    // Whether the text reads exactly with the date pattern ("yyyy-MM-dd HH:mm:ss", invariant
    // culture); the date-time the lenient reader makes of it, or `defaultValue`.
    static bool IsDateTime(std::string_view s, std::string_view format);
    static DateTime ToDateTime(std::string_view s, const DateTime& defaultValue = {});
    static int ToInt(std::string_view s, int defaultValue = 0);
    static float ToFloat(std::string_view s, float defaultValue = 0);
    static std::string Reverse(std::string_view s);
    // Whether the regular expression (ECMAScript syntax) matches somewhere; false for a bad pattern.
    static bool Match(std::string_view s, const std::string& pattern);
    // Pieces between any of the separators; empty pieces are kept unless removeEmpty.
    static std::vector<std::string> Split(std::string_view s, std::string_view separators,
                                          bool removeEmpty = false);
    template <class T>
    static std::vector<T> SplitTo(std::string_view s, std::string_view separators, bool removeEmpty = false);
    // The first / last `length` characters (all if shorter); empty for a negative length.
    static std::string Cut(std::string_view s, int length);
    static std::string CutLast(std::string_view s, int length);
    // Whether the UTF-8 text holds a character from U+4E00 to U+9FA5.
    static bool HasChinese(std::string_view s);
    static std::string RemoveString(std::string_view s, const std::vector<std::string>& targets);
};

// Shorter texts first, equal lengths in ordinal order; null first.
struct StringLengthComparer {
    static int Compare(const std::string* x, const std::string* y);
    bool operator()(const std::string& x, const std::string& y) const { return Compare(&x, &y) < 0; }
};

template <>
inline std::vector<std::string> StringExtension::SplitTo<std::string>(std::string_view s,
                                                                      std::string_view separators,
                                                                      bool removeEmpty) {
    return Split(s, separators, removeEmpty);
}
template <>
inline std::vector<int> StringExtension::SplitTo<int>(std::string_view s, std::string_view separators,
                                                      bool removeEmpty) {
    std::vector<int> out;
    for (auto& piece : Split(s, separators, removeEmpty)) out.push_back(ToInt(piece));
    return out;
}
template <>
inline std::vector<float> StringExtension::SplitTo<float>(std::string_view s, std::string_view separators,
                                                          bool removeEmpty) {
    std::vector<float> out;
    for (auto& piece : Split(s, separators, removeEmpty)) out.push_back(ToFloat(piece));
    return out;
}

}  // namespace BaseFramework
