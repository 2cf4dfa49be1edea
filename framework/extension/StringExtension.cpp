/*
 * Turns texts into new texts, numbers, dates, pieces or yes/no answers, working on bytes and
 * leaving the input untouched. Small file-local helpers for case folding, replacing and trimming
 * carry much of the work: the case-blind comparisons fold both sides and compare the copies, and
 * the number readers trim before parsing. Failed conversions come back as a fallback value rather
 * than an exception. The one piece of lasting state is the shared random generator;
 * StringLengthComparer separately supplies an ordering for sorted use.
 */
#include "framework/extension/StringExtension.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <random>
#include <regex>

#include "framework/core/CompositeFormat.h"
#include "framework/core/Log.h"
#include "framework/extension/ListExtension.h"
#include "framework/util/DateFormat.h"

namespace BaseFramework {
namespace {

// The cast to unsigned char is required: std::tolower is undefined for negative values, which
// bytes of non-ASCII text can be where char is signed.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // An empty search text is found at every position, so without this return the loop would never
    // move past the insertions it makes.
    if (from.empty()) return s;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Stepping over the inserted text keeps it from being searched again, so replacing "a"
        // with "aa" ends.
        pos += to.size();
    }
    return s;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

// One generator for all callers, seeded on the first call. Drawing from it changes its state
// without locking, so threads must not draw at the same time.
std::mt19937& ExtensionRandom() {
    static std::mt19937 rng(std::random_device{}());
    return rng;
}

std::string StringExtension::UppercaseFirst(std::string_view s) {
    std::string out(s);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string StringExtension::LowercaseFirst(std::string_view s) {
    std::string out(s);
    if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

std::string StringExtension::Format(std::string_view s, const std::vector<std::string>& args) {
    if (s.empty() || args.empty()) return std::string(s);
    // A text that cannot be formatted is given back as it is.
    return CompositeFormat::TryFormat(s, args).value_or(std::string(s));
}

std::string StringExtension::AddPrefix(std::string_view s, const std::string* prefix) {
    return prefix ? *prefix + std::string(s) : std::string(s);
}

std::string StringExtension::AddSuffix(std::string_view s, const std::string* suffix) {
    return suffix ? std::string(s) + *suffix : std::string(s);
}

std::string StringExtension::Join(std::string_view s, std::string_view target, std::string_view split) {
    std::string out(s);
    out += split;
    out += target;
    return out;
}

// Null equals nothing here, not even another null.
bool StringExtension::EqualsIgnoreCase(const std::string* a, const std::string* b) {
    return a && b && lower(*a) == lower(*b);
}

bool StringExtension::StartsWithIgnoreCase(const std::string* s, const std::string* prefix) {
    return s && prefix && lower(*s).starts_with(lower(*prefix));
}

bool StringExtension::EndsWithIgnoreCase(const std::string* s, const std::string* suffix) {
    return s && suffix && lower(*s).ends_with(lower(*suffix));
}

std::string StringExtension::ReplaceIgnoreCase(std::string_view s, const std::string* oldText,
                                               const std::string* newText) {
    if (!oldText || !newText || oldText->empty()) return std::string(s);
    std::string out = replaceAll(std::string(s), upper(*oldText), *newText);
    return replaceAll(out, lower(*oldText), *newText);
}

std::string StringExtension::ReplaceIgnoreCase(std::string_view s, char oldChar, char newChar) {
    std::string out(s);
    char lo = static_cast<char>(std::tolower(static_cast<unsigned char>(oldChar)));
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(oldChar)));
    // Order does not matter even when newChar is one of the two case forms: the second pass then
    // replaces it with itself.
    std::replace(out.begin(), out.end(), lo, newChar);
    std::replace(out.begin(), out.end(), up, newChar);
    return out;
}

// std::from_chars accepts neither leading spaces nor a plus sign, so both are removed first. The
// number must fill the rest: " +42 " gives 42, while "42px", an empty text or a value outside int
// gives defaultValue.
int StringExtension::ToInt(std::string_view s, int defaultValue) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? value : defaultValue;
}

// Same rules as ToInt. The decimal sign is a point whatever the locale, and exponents are read:
// "1.5e3" gives 1500.
float StringExtension::ToFloat(std::string_view s, float defaultValue) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? value : defaultValue;
}

std::string StringExtension::Reverse(std::string_view s) {
    return std::string(s.rbegin(), s.rend());
}

bool StringExtension::Match(std::string_view s, const std::string& pattern) {
    try {
        // The pattern is compiled anew on each call, which is costly in a loop. Both compiling and
        // searching can throw regex_error, so both stay inside the try.
        return std::regex_search(s.begin(), s.end(), std::regex(pattern));
    } catch (const std::regex_error&) {
        return false;
    }
}

std::vector<std::string> StringExtension::Split(std::string_view s, std::string_view separators,
                                                bool removeEmpty) {
    std::vector<std::string> out;
    size_t start = 0;
    // The loop runs one step past the end, treating it as a separator so that the last piece is
    // stored. "a,,b" split at "," gives "a", "", "b"; an empty text gives one empty piece unless
    // removeEmpty is set.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && separators.find(s[i]) == std::string_view::npos) continue;
        std::string piece(s.substr(start, i - start));
        if (!removeEmpty || !piece.empty()) out.push_back(std::move(piece));
        start = i + 1;
    }
    return out;
}

std::string StringExtension::Cut(std::string_view s, int length) {
    // The sign is checked before the cast, since -1 as size_t would be huge and return the whole
    // text.
    if (s.empty() || length < 0) return {};
    return std::string(s.substr(0, static_cast<size_t>(length)));
}

std::string StringExtension::CutLast(std::string_view s, int length) {
    if (s.empty() || length < 0) return {};
    // Limiting n to the text's size keeps the subtraction below from wrapping: for "abc" and 5, n
    // is 3 and the start is 0.
    size_t n = std::min(s.size(), static_cast<size_t>(length));
    return std::string(s.substr(s.size() - n));
}

bool StringExtension::HasChinese(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        auto b0 = static_cast<unsigned char>(s[i]);
        // The whole range sought is encoded in three bytes, so other lead bytes and cut-off
        // sequences are skipped.
        if ((b0 & 0xF0) != 0xE0 || i + 2 >= s.size()) continue;
        auto b1 = static_cast<unsigned char>(s[i + 1]), b2 = static_cast<unsigned char>(s[i + 2]);
        if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) continue;
        // Joins 4, 6 and 6 payload bits: E4 B8 AD gives 0x4000 + 0xE00 + 0x2D = 0x4E2D, which is
        // in range.
        unsigned cp = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        if (cp >= 0x4E00 && cp <= 0x9FA5) return true;
    }
    return false;
}

std::string StringExtension::RemoveString(std::string_view s, const std::vector<std::string>& targets) {
    std::string out(s);
    // Targets are removed in list order, each from the previous result, so a removal can create a
    // later match: "axb" with "x", then "ab", becomes empty.
    for (auto& t : targets) out = replaceAll(out, t, "");
    return out;
}

int StringLengthComparer::Compare(const std::string* x, const std::string* y) {
    if (!x && !y) return 0;
    if (!x) return -1;
    if (!y) return 1;
    // Length decides before content, so "b" sorts ahead of "aa". Zero is returned just for
    // identical texts or two nulls, which lets ordered containers keep different texts of equal
    // length apart.
    if (x->size() != y->size()) return x->size() < y->size() ? -1 : 1;
    int c = x->compare(*y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace BaseFramework

namespace BaseFramework {

bool StringExtension::IsDateTime(std::string_view s, std::string_view format) {
    return DateFormat::ParseExact(s, format).has_value();
}

DateTime StringExtension::ToDateTime(std::string_view s, const DateTime& defaultValue) {
    // Unreadable text is not reported; the caller sees defaultValue, just as if the text had held
    // that date.
    return DateFormat::Parse(s).value_or(defaultValue);
}

}  // namespace BaseFramework
