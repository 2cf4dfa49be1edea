/*
 * Scans the text once from left to right, copying plain characters and putting formatted arguments
 * in place of items. The loop in run reads an item with readItem, turns its argument into text
 * through FormatValue, pads it with aligned and goes on just past the closing brace. FormatValue
 * hands a known letter to standardNumber and other patterns to customDigits; both use fixed for
 * rounding and grouped for separators. Failure travels up as an empty optional, at which strict
 * mode gives up and lenient mode copies the item unchanged.
 */
#include "framework/core/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

namespace BaseFramework {
namespace {

// For a text that starts with "{0,-8:F2}" the fields are index 0, alignment -8, format "F2" and
// end 9. The format is a view into the scanned text, so an Item must not outlive that text.
struct Item {
    size_t index = 0;
    int alignment = 0;
    std::string_view format;
    size_t end = 0;  // position just past the closing brace
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void skipBlanks(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

// Reads the item that starts at text[open] == '{'; none when it is malformed.
std::optional<Item> readItem(std::string_view text, size_t open) {
    Item item;
    size_t i = open + 1;
    size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == start) return std::nullopt;
    auto [p, ec] = std::from_chars(text.data() + start, text.data() + i, item.index);
    // An index too large for size_t counts as malformed; one merely beyond the arguments is caught
    // later, in run.
    if (ec != std::errc()) return std::nullopt;
    skipBlanks(text, i);
    if (i < text.size() && text[i] == ',') {
        ++i;
        skipBlanks(text, i);
        bool negative = i < text.size() && text[i] == '-';
        if (negative) ++i;
        size_t digits = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        // Six digits at most keep the width well inside int, so the conversion below needs no
        // error check and the negation cannot overflow.
        if (i == digits || i - digits > 6) return std::nullopt;
        int width = 0;
        std::from_chars(text.data() + digits, text.data() + i, width);
        item.alignment = negative ? -width : width;
        skipBlanks(text, i);
    }
    if (i < text.size() && text[i] == ':') {
        // The format runs to the first closing brace, blanks included, so it can contain no brace
        // of either kind.
        size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        item.format = text.substr(i + 1, close - i - 1);
        if (item.format.find('{') != std::string_view::npos) return std::nullopt;
        i = close;
    }
    if (i >= text.size() || text[i] != '}') return std::nullopt;
    item.end = i + 1;
    return item;
}

std::string aligned(std::string value, int alignment) {
    size_t width = static_cast<size_t>(std::abs(alignment));
    // A value that is already wide enough is returned whole, never cut.
    if (value.size() >= width) return value;
    std::string pad(width - value.size(), ' ');
    return alignment > 0 ? pad + value : value + pad;
}

// The whole text must be used up: "12.5" stops at the point and gives none, as does a value beyond
// 64 bits. This is how D and X come to refuse fractions.
std::optional<std::int64_t> readInteger(std::string_view s) {
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> readNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A partial match is refused, so "12px" is ordinary text to FormatValue and not the number 12.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Fixed-point text of v with `decimals` digits, halves rounded away from zero as .NET does
// (printf rounds an exact half to even: 2.25 would give 2.2 instead of 2.3).
std::string fixed(double v, int decimals) {
    // The extra digits guarantee that s[cut] exists even with no decimals, and they expose the
    // stored value: 2.675 is held as 2.67499..., so two decimals give 2.67. The sign stays off
    // until the end, so rounding up always raises the magnitude.
    std::string s = fmt::format("{:.{}f}", std::fabs(v), decimals + 25);
    size_t point = s.find('.');
    size_t cut = point + 1 + static_cast<size_t>(decimals);
    const bool up = s[cut] >= '5';
    // With no decimals the point itself goes too.
    s.resize(decimals == 0 ? point : cut);
    if (up) {
        // The carry moves left through nines and skips the point: 9.99 with one decimal is cut to
        // "9.9", becomes "9.0", then "0.0", and gains a leading 1 to end as "10.0".
        size_t i = s.size();
        while (i > 0) {
            --i;
            if (s[i] == '.') continue;
            if (s[i] != '9') {
                ++s[i];
                break;
            }
            s[i] = '0';
            if (i == 0) s.insert(0, 1, '1');
        }
    }
    return v < 0 ? "-" + s : s;
}

// "1234567.5" -> "1,234,567.5": separators in the integer digits.
std::string grouped(const std::string& plain) {
    size_t digitsStart = plain[0] == '-' ? 1 : 0;
    size_t point = plain.find('.');
    size_t digitsEnd = point == std::string::npos ? plain.size() : point;
    std::string out = plain.substr(0, digitsStart);
    for (size_t i = digitsStart; i < digitsEnd; ++i) {
        // A comma precedes a digit when the integer digits still to come, this one included, are a
        // multiple of three; the first digit is excepted, so "123" gets no leading comma.
        if (i > digitsStart && (digitsEnd - i) % 3 == 0) out += ',';
        out += plain[i];
    }
    return out + plain.substr(digitsEnd);
}

// Drops a minus sign from a value that rounds to zero ("-0.00" -> "0.00"), as .NET does.
std::string unsignedZero(std::string s) {
    // The comma is in the set for grouped zeros: -0.1 under "0,000" arrives as "-0,000" and leaves
    // as "0,000".
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("0.,", 1) == std::string::npos) s.erase(0, 1);
    return s;
}

// A custom pattern of digit placeholders: "0.00", "#,##0.#", "00".
std::optional<std::string> customDigits(double v, std::string_view format) {
    size_t point = format.find('.');
    std::string_view whole = format.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : format.substr(point + 1);
    if (whole.find_first_not_of("#0,") != std::string_view::npos) return std::nullopt;
    if (fraction.find_first_not_of("#0") != std::string_view::npos) return std::nullopt;
    int minWhole = 0;
    for (char c : whole) minWhole += c == '0';
    size_t minFraction = fraction.find_first_not_of('0');
    if (minFraction == std::string_view::npos) minFraction = fraction.size();
    const int maxFraction = static_cast<int>(fraction.size());
    const bool group = whole.find(',') != std::string_view::npos && whole.back() != ',';
    std::string s = fixed(std::fabs(v), maxFraction);
    // Trailing optional decimals go, down to the required ones.
    if (maxFraction > 0) {
        // For 1.5 under "0.0##", fixed gives "1.500" and keep is 5 - 3 + 1 = 3, so the trailing
        // zeros go until "1.5" is left.
        size_t keep = s.size() - static_cast<size_t>(maxFraction) + minFraction;
        while (s.size() > keep && s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    size_t dot = s.find('.');
    std::string intPart = s.substr(0, dot);
    std::string rest = dot == std::string::npos ? std::string() : s.substr(dot);
    // With no required whole digit a lone zero is dropped: 0.5 under "#.##" gives ".5". Plain 0
    // would then leave nothing, so "0" is put back below.
    if (intPart == "0" && minWhole == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < minWhole) intPart.insert(0, 1, '0');
    std::string out = intPart + rest;
    if (out.empty()) out = "0";
    if (group && !intPart.empty()) out = grouped(out);
    // The sign is added last so that padding and grouping see digits only.
    if (v < 0) out = unsignedZero("-" + out);
    return out;
}

// A precision of -1 means the format gave none, and each kind then applies its own default. Sizes
// are cast to int before comparison because an unsigned comparison would turn -1 into a huge
// width.
std::optional<std::string> standardNumber(std::string_view value, char kind, int precision, bool upper) {
    std::optional<std::int64_t> integer = readInteger(value);
    std::optional<double> number = readNumber(value);
    if (!number) return std::nullopt;
    const double v = *number;
    switch (kind) {
        case 'D': {
            if (!integer) return std::nullopt;
            // Adding 1 before negating keeps the smallest 64-bit value from overflowing. The zeros
            // are padded before the sign is added, so -7 under D4 gives "-0007".
            std::string digits =
                std::to_string(*integer < 0 ? -(*integer + 1) + 1ull : std::uint64_t(*integer));
            while (static_cast<int>(digits.size()) < precision) digits.insert(0, 1, '0');
            return (*integer < 0 ? "-" : "") + digits;
        }
        case 'X': {
            if (!integer) return std::nullopt;
            // Negative values show their two's complement, in 32 bits when they fit.
            std::uint64_t bits = *integer >= INT32_MIN && *integer < 0
                                     ? static_cast<std::uint32_t>(static_cast<std::int32_t>(*integer))
                                     : static_cast<std::uint64_t>(*integer);
            std::string digits = upper ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
            while (static_cast<int>(digits.size()) < precision) digits.insert(0, 1, '0');
            return digits;
        }
        case 'F':
            return unsignedZero(fixed(v, precision < 0 ? 2 : precision));
        case 'N':
            return unsignedZero(grouped(fixed(v, precision < 0 ? 2 : precision)));
        case 'P':
            // The minus sign must be dropped before the percent sign is appended, because
            // unsignedZero accepts only zeros and separators after it: -0.00001 gives "0.00 %".
            return unsignedZero(grouped(fixed(v * 100, precision < 0 ? 2 : precision))) + " %";
        case 'E': {
            std::string s = fmt::format("{:.{}e}", v, precision < 0 ? 6 : precision);
            // .NET writes the exponent with a sign and at least three digits: 1.5E+003.
            size_t e = s.find('e');
            // By default 1500 arrives here as "1.500000e+03" and is put together again as
            // "1.500000E+003".
            std::string mantissa = s.substr(0, e);
            char sign = s[e + 1];
            std::string exponent = s.substr(e + 2);
            while (exponent.size() < 3) exponent.insert(0, 1, '0');
            return mantissa + (upper ? "E" : "e") + sign + exponent;
        }
        case 'G':
            if (integer && precision <= 0) return std::to_string(*integer);
            // A non-integer keeps the text it came with, so no digits change through conversion.
            if (precision <= 0) return std::string(value);
            return fmt::format("{:.{}g}", v, precision);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> CompositeFormat::FormatValue(std::string_view value, std::string_view format) {
    if (format.empty() || !readNumber(value)) return std::string(value);
    const char letter = format[0];
    const char kind = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
    if (std::string_view("DXFNPEG").find(kind) != std::string_view::npos) {
        std::string_view digits = format.substr(1);
        int precision = -1;
        if (!digits.empty()) {
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
            // After a known letter, trailing characters end in failure and not in a custom
            // pattern: "F2x" gives none.
            if (ec != std::errc() || p != digits.data() + digits.size() || precision > 99)
                return std::nullopt;
        }
        // The comparison is true for a capital letter, which selects the case of X digits and of
        // the exponent mark.
        return standardNumber(value, kind, precision, letter == kind);
    }
    if (auto custom = customDigits(*readNumber(value), format)) return custom;
    // Any other custom pattern is taken as written, as .NET copies unknown characters.
    return std::string(format);
}

namespace {

std::optional<std::string> run(std::string_view text, const std::vector<std::string>& args, bool lenient) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Doubled braces are tested before items, so "{{0}}" becomes "{0}" and no argument is
        // read.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '}') {
            if (!lenient) return std::nullopt;
            out += c;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        std::optional<Item> item = readItem(text, i);
        std::optional<std::string> value;
        if (item && item->index < args.size())
            value = CompositeFormat::FormatValue(args[item->index], item->format);
        if (!value) {
            if (!lenient) return std::nullopt;
            // The item as written, up to its closing brace (or the rest of the text).
            size_t close = text.find('}', i + 1);
            size_t end = close == std::string_view::npos ? text.size() : close + 1;
            out.append(text.substr(i, end - i));
            // The loop adds one itself, so i stops on the last consumed character, here and after
            // a formatted item.
            i = end - 1;
            continue;
        }
        out += aligned(std::move(*value), item->alignment);
        i = item->end - 1;
    }
    return out;
}

}  // namespace

std::optional<std::string> CompositeFormat::TryFormat(std::string_view text,
                                                      const std::vector<std::string>& args) {
    return run(text, args, false);
}

std::string CompositeFormat::FormatLenient(std::string_view text, const std::vector<std::string>& args) {
    // The dereference holds because run returns none only when lenient is false.
    return *run(text, args, true);
}

}  // namespace BaseFramework
