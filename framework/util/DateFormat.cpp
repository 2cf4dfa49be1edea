/*
 * Writes and reads date texts by patterns such as yyyy-MM-dd. A pattern first passes tokensFor,
 * which expands a one-letter standard format and splits the result into tokens, each a run of one
 * field letter or a piece of literal text. Format turns the tokens into text through writeField.
 * ParseExact walks the same tokens with a Reader that collects raw values in Fields, and build
 * checks and combines them once the whole text is used up. Parse tries a fixed list of patterns
 * through ParseExact. A bad pattern or a text that does not fit gives nullopt.
 */
#include "framework/util/DateFormat.h"

#include <cctype>
#include <ctime>
#include <vector>

#include <fmt/format.h>

namespace BaseFramework {
namespace {

// --- patterns -----------------------------------------------------------------------------

struct Token {
    char letter = 0;  // 0 for literal text
    // Length of the letter's run, which picks the form: d gives 5, dd 05, ddd Fri and dddd Friday.
    int count = 0;
    std::string literal;
};

bool isField(char c) {
    switch (c) {
        case 'y':
        case 'M':
        case 'd':
        case 'H':
        case 'h':
        case 'm':
        case 's':
        case 'f':
        case 'F':
        case 't':
        case 'z':
        case 'K':
        case 'g':
            return true;
        default:
            return false;
    }
}

// A single character names a standard format, so "d" is the short date pattern and not the day; an
// unknown one gives nullopt. Longer patterns, and the empty one, pass unchanged.
std::optional<std::string> expandStandard(std::string_view pattern, const DateCulture& c) {
    if (pattern.size() != 1) return std::string(pattern);
    switch (pattern[0]) {
        case 'd':
            return c.shortDatePattern;
        case 'D':
            return c.longDatePattern;
        case 't':
            return c.shortTimePattern;
        case 'T':
            return c.longTimePattern;
        case 'f':
            return c.longDatePattern + " " + c.shortTimePattern;
        case 'F':
            return c.longDatePattern + " " + c.longTimePattern;
        case 'g':
            return c.shortDatePattern + " " + c.shortTimePattern;
        case 'G':
            return c.shortDatePattern + " " + c.longTimePattern;
        case 'M':
        case 'm':
            return std::string("MMMM dd");
        case 'Y':
        case 'y':
            return std::string("yyyy MMMM");
        case 'r':
        case 'R':
            // GMT here and Z under u are quoted and so plain text: writing does not shift the time
            // to UTC, and reading sets no offset.
            return std::string("ddd, dd MMM yyyy HH':'mm':'ss 'GMT'");
        case 's':
            return std::string("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
        case 'u':
            return std::string("yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
        case 'o':
        case 'O':
            return std::string("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
        default:
            return std::nullopt;
    }
}

void addLiteral(std::vector<Token>& tokens, std::string_view text) {
    if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
    tokens.back().literal += text;
}

std::optional<std::vector<Token>> tokenize(std::string_view pattern, const DateCulture& culture) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            std::string quoted;
            std::size_t j = i + 1;
            for (; j < pattern.size() && pattern[j] != c; ++j) {
                // Inside quotes a backslash takes the next character as it is, so a quoted text
                // can hold its own quote mark.
                if (pattern[j] == '\\' && j + 1 < pattern.size()) ++j;
                quoted += pattern[j];
            }
            if (j >= pattern.size()) return std::nullopt;  // the quote never closes
            addLiteral(tokens, quoted);
            i = j + 1;
        } else if (c == '\\') {
            if (i + 1 >= pattern.size()) return std::nullopt;
            addLiteral(tokens, pattern.substr(i + 1, 1));
            i += 2;
        } else if (c == '%') {
            // "%d": one pattern letter standing alone.
            if (i + 1 >= pattern.size() || !isField(pattern[i + 1])) return std::nullopt;
            // The extra character keeps expandStandard away: "%d" is the day, while "d" is the
            // short date.
            tokens.push_back({pattern[i + 1], 1, {}});
            i += 2;
        } else if (c == ':') {
            // A bare ":" or "/" stands for the culture's separator; quoted or escaped it stays as
            // typed.
            addLiteral(tokens, culture.timeSeparator);
            ++i;
        } else if (c == '/') {
            addLiteral(tokens, culture.dateSeparator);
            ++i;
        } else if (isField(c)) {
            std::size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            int count = static_cast<int>(j - i);
            // A tick is the seventh decimal of a second, so there is no eighth digit to write or
            // read.
            if ((c == 'f' || c == 'F') && count > 7) return std::nullopt;
            tokens.push_back({c, count, {}});
            i = j;
        } else {
            addLiteral(tokens, pattern.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

std::optional<std::vector<Token>> tokensFor(std::string_view pattern, const DateCulture& culture) {
    auto expanded = expandStandard(pattern, culture);
    if (!expanded || expanded->empty()) return std::nullopt;
    return tokenize(*expanded, culture);
}

// --- writing ------------------------------------------------------------------------------

std::string padded(long long value, int width) {
    // Zeros fill up to the width, the sign stays in front and is not counted, and longer numbers
    // are not cut: (5, 2) gives 05 and (2024, 2) gives 2024.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// The count picks the form: for an offset of 330 minutes, 1 gives +5, 2 gives +05 and 3 or more
// gives +05:30. The sign is taken off first so that division and remainder work on a positive
// number.
std::string offsetText(TimeSpan offset, int count) {
    long long minutes = offset.count() / (60 * DateTime::kTicksPerSecond);
    char sign = minutes < 0 ? '-' : '+';
    if (minutes < 0) minutes = -minutes;
    if (count == 1) return sign + std::to_string(minutes / 60);
    if (count == 2) return sign + padded(minutes / 60, 2);
    return sign + padded(minutes / 60, 2) + ":" + padded(minutes % 60, 2);
}

void writeField(std::string& out, const Token& t, const DateTime& v, const DateCulture& c) {
    const int n = t.count;
    switch (t.letter) {
        case 'y':
            // One or two letters give the year within its century: 2007 is 7 for y and 07 for yy,
            // while yyyy gives 2007.
            out += n <= 2 ? padded(v.Year() % 100, n) : padded(v.Year(), n);
            break;
        case 'M':
            if (n <= 2)
                out += padded(v.Month(), n);
            else
                out += (n == 3 ? c.abbreviatedMonthNames
                               : c.monthNames)[static_cast<std::size_t>(v.Month() - 1)];
            break;
        case 'd':
            if (n <= 2)
                out += padded(v.Day(), n);
            else
                out += (n == 3 ? c.abbreviatedDayNames : c.dayNames)[static_cast<std::size_t>(v.DayOfWeek())];
            break;
        case 'H':
            out += padded(v.Hour(), std::min(n, 2));
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            out += padded(v.Hour() % 12 == 0 ? 12 : v.Hour() % 12, std::min(n, 2));
            break;
        case 'm':
            out += padded(v.Minute(), std::min(n, 2));
            break;
        case 's':
            out += padded(v.Second(), std::min(n, 2));
            break;
        case 'f':
        case 'F': {
            // Padding to seven digits first puts each digit in its place, and substr cuts without
            // rounding: 500000 ticks are "0500000", so ff gives 05.
            std::string digits = padded(v.SubSecondTicks(), 7).substr(0, static_cast<std::size_t>(n));
            if (t.letter == 'F') {
                while (!digits.empty() && digits.back() == '0') digits.pop_back();
                // With no digit left, F also takes back the point before it: "ss.FFF" on a whole
                // second ends after the seconds.
                if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
            }
            out += digits;
            break;
        }
        case 't': {
            const std::string& mark = v.Hour() < 12 ? c.amDesignator : c.pmDesignator;
            out += n == 1 ? mark.substr(0, 1) : mark;
            break;
        }
        case 'z':
            out += offsetText(v.LocalOffset(), n);
            break;
        case 'K':
            // A value that is neither UTC nor local adds nothing here.
            if (v.Kind() == DateTimeKind::Utc)
                out += "Z";
            else if (v.Kind() == DateTimeKind::Local)
                out += offsetText(v.LocalOffset(), 3);
            break;
        case 'g':
            out += "A.D.";
            break;
        default:
            break;
    }
}

// --- reading ------------------------------------------------------------------------------

struct Fields {
    // An unset field stays nullopt, so build can tell an absent one from 0. When a pattern names a
    // field twice, the value read later wins.
    std::optional<int> year, month, day, hour, minute, second, dayOfWeek;
    bool twoDigitYear = false;
    bool twelveHour = false;
    std::optional<bool> pm;
    std::int64_t fraction = 0;
    std::optional<int> offsetMinutes;
};

// A cursor over the text. A reading method returns true and moves past what it took, or returns
// false; after a false the position is not to be relied on, as digits may already have moved it,
// so ParseExact gives up at once. pos_ stays at or below text_.size(), which substr needs to avoid
// throwing.
class Reader {
  public:
    Reader(std::string_view text, const DateCulture& culture) : text_(text), culture_(culture) {}

    bool atEnd() const { return pos_ == text_.size(); }

    // Exactly `min`..`max` digits, as many as there are.
    bool digits(int min, int max, int& value) {
        int count = 0;
        long long v = 0;
        while (count < max && pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            v = v * 10 + (text_[pos_] - '0');
            ++pos_;
            ++count;
        }
        if (count < min) return false;
        value = static_cast<int>(v);
        return true;
    }

    // The pattern's width: one letter takes one or two digits, more take exactly that many.
    bool number(int patternCount, int& value) {
        // Exact widths let numbers run together: yyyyMMdd reads 20240105 as 2024, 01 and 05.
        return patternCount == 1 ? digits(1, 2, value) : digits(patternCount, patternCount, value);
    }

    bool literal(std::string_view text) {
        if (text_.substr(pos_, text.size()) != text) return false;
        pos_ += text.size();
        return true;
    }

    // The longest name of the list that the text starts with, compared without letter case.
    template <std::size_t N>
    bool name(const std::array<std::string, N>& names, int& index) {
        std::size_t best = 0;
        for (std::size_t i = 0; i < N; ++i) {
            const std::string& candidate = names[i];
            // Of equally long names the first one stays, and an empty name cannot match, so a
            // culture without AM/PM marks fails on t.
            if (candidate.empty() || candidate.size() <= best || !startsWithNoCase(candidate)) continue;
            best = candidate.size();
            index = static_cast<int>(i);
        }
        pos_ += best;
        return best > 0;
    }

    bool offset(int count, int& minutes) {
        if (pos_ >= text_.size() || (text_[pos_] != '+' && text_[pos_] != '-')) return false;
        bool negative = text_[pos_++] == '-';
        int hours = 0;
        int mins = 0;
        if (count <= 2) {
            if (!number(count, hours)) return false;
        } else {
            if (!digits(1, 2, hours)) return false;
            // The result is ignored because the colon is optional: +05:30 and +0530 both give 330,
            // and -03:30 gives -210.
            literal(":");
            if (!digits(2, 2, mins)) return false;
        }
        if (hours > 14 || mins > 59) return false;
        minutes = (negative ? -1 : 1) * (hours * 60 + mins);
        return true;
    }

    bool field(const Token& t, Fields& f) {
        int v = 0;
        const int n = t.count;
        switch (t.letter) {
            case 'y':
                if (!number(n, v)) return false;
                f.year = v;
                f.twoDigitYear = n <= 2;
                return true;
            case 'M':
                if (n <= 2) {
                    if (!number(n, v)) return false;
                } else if (!name(n == 3 ? culture_.abbreviatedMonthNames : culture_.monthNames, v)) {
                    return false;
                } else {
                    // The list index starts at 0, months at 1.
                    ++v;
                }
                f.month = v;
                return true;
            case 'd':
                if (n <= 2) {
                    if (!number(n, v)) return false;
                    f.day = v;
                    return true;
                }
                if (!name(n == 3 ? culture_.abbreviatedDayNames : culture_.dayNames, v)) return false;
                f.dayOfWeek = v;
                return true;
            case 'H':
            case 'h':
                if (!number(std::min(n, 2), v)) return false;
                f.hour = v;
                f.twelveHour = t.letter == 'h';
                return true;
            case 'm':
                if (!number(std::min(n, 2), v)) return false;
                f.minute = v;
                return true;
            case 's':
                if (!number(std::min(n, 2), v)) return false;
                f.second = v;
                return true;
            case 'f':
            case 'F': {
                std::size_t start = pos_;
                if (!digits(t.letter == 'f' ? n : 0, n, v)) return false;
                std::size_t width = pos_ - start;
                std::int64_t ticks = v;
                // Scales to ticks by the digits really read: "25" becomes 25 with five zeros,
                // 2500000 ticks or a quarter second. F may read no digit at all, which gives 0.
                for (std::size_t i = width; i < 7; ++i) ticks *= 10;
                f.fraction = ticks;
                return true;
            }
            case 't': {
                std::string am = n == 1 ? culture_.amDesignator.substr(0, 1) : culture_.amDesignator;
                std::string pm = n == 1 ? culture_.pmDesignator.substr(0, 1) : culture_.pmDesignator;
                std::array<std::string, 2> marks{am, pm};
                if (!name(marks, v)) return false;
                f.pm = v == 1;
                return true;
            }
            case 'z':
                if (!offset(n, v)) return false;
                f.offsetMinutes = v;
                return true;
            case 'K':
                // The mark is optional in the text: with neither Z nor a sign K still succeeds and
                // leaves offsetMinutes unset.
                if (literal("Z")) {
                    f.offsetMinutes = 0;
                } else if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
                    if (!offset(3, v)) return false;
                    f.offsetMinutes = v;
                }
                return true;
            case 'g':
                return literal("A.D.") || literal("AD");
            default:
                return false;
        }
    }

  private:
    bool startsWithNoCase(std::string_view word) const {
        if (text_.size() - pos_ < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(text_[pos_ + i])) !=
                std::tolower(static_cast<unsigned char>(word[i])))
                return false;
        }
        return true;
    }

    std::string_view text_;
    const DateCulture& culture_;
    std::size_t pos_ = 0;
};

// Fills the gaps before checking: without any date part the day is today, a missing year is this
// year, a missing month or day is 1 and a missing time part is 0. So "14:30" is today at 14:30,
// and "March 2020" read with "MMMM yyyy" is the first of March.
std::optional<DateTime> build(Fields f, DateStyles styles) {
    if (!f.year && !f.month && !f.day) {
        DateTime today = DateTime::Now();
        f.year = today.Year();
        f.month = today.Month();
        f.day = today.Day();
    }
    if (!f.year) f.year = DateTime::Now().Year();
    // 49 becomes 2049 and 50 becomes 1950.
    if (f.twoDigitYear) *f.year += *f.year < 50 ? 2000 : 1900;
    int hour = f.hour.value_or(0);
    if (f.twelveHour) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 becomes 0, so 12 AM is hour 0 and the PM step below brings 12 PM back to 12.
        hour %= 12;
    }
    if (f.pm) {
        if (*f.pm && hour < 12) hour += 12;
        // Only an hour read with H can be 12 or more here: 15 with AM contradicts itself, while 15
        // with PM stays 15.
        if (!*f.pm && hour >= 12) return std::nullopt;
    }
    auto value = DateTime::FromParts(*f.year, f.month.value_or(1), f.day.value_or(1), hour,
                                     f.minute.value_or(0), f.second.value_or(0));
    if (!value) return std::nullopt;
    DateTime result = *value + TimeSpan(f.fraction);
    // The weekday sets nothing; it only has to agree with the date.
    if (f.dayOfWeek && *f.dayOfWeek != result.DayOfWeek()) return std::nullopt;

    if (f.offsetMinutes) {
        // Taking the offset off gives UTC, so 10:00 +02:00 is 08:00 UTC, which then becomes local
        // time. The range is checked before a DateTime is made, as a date near either end can
        // leave it.
        std::int64_t ticks = result.Ticks() - std::int64_t{*f.offsetMinutes} * 60 * DateTime::kTicksPerSecond;
        if (ticks < 0 || ticks > DateTime::kMaxTicks) return std::nullopt;
        return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    }
    // A text with an offset has already returned above, so styles counts only for texts without
    // one.
    if (styles == DateStyles::AssumeUniversal) return result.SpecifyKind(DateTimeKind::Utc).ToLocalTime();
    return result;
}

}  // namespace

std::optional<std::string> DateFormat::Format(const DateTime& value, std::string_view pattern,
                                              const DateCulture& culture) {
    auto tokens = tokensFor(pattern, culture);
    if (!tokens) return std::nullopt;
    std::string out;
    for (const Token& t : *tokens) {
        if (t.letter == 0)
            out += t.literal;
        else
            writeField(out, t, value, culture);
    }
    return out;
}

std::optional<DateTime> DateFormat::ParseExact(std::string_view text, std::string_view pattern,
                                               const DateCulture& culture, DateStyles styles) {
    auto tokens = tokensFor(pattern, culture);
    if (!tokens) return std::nullopt;
    Reader reader(text, culture);
    Fields fields;
    for (const Token& t : *tokens) {
        bool ok = t.letter == 0 ? reader.literal(t.literal) : reader.field(t, fields);
        if (!ok) return std::nullopt;
    }
    // Left-over text is a failure: H:m must not accept 10:20:30.
    if (!reader.atEnd()) return std::nullopt;
    return build(fields, styles);
}

std::optional<DateTime> DateFormat::Parse(std::string_view text, const DateCulture& culture) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // The first pattern that fits the whole text wins. yyyy needs exactly four digits, so 1/5/2024
    // passes over the year-first forms and is read month first, as January 5. The K forms with and
    // without a fraction are separate because the point is literal text and must be present when
    // reading. A bare time falls through to the last two patterns and means today.
    static const char* const kPatterns[] = {
        "yyyy-M-d H:m:s",
        "yyyy-M-d H:m",
        "yyyy-M-d",
        "yyyy-M-d'T'H:m:s",
        "yyyy-M-d'T'H:m:sK",
        "yyyy-M-d'T'H:m:s.FFFFFFFK",
        "yyyy/M/d H:m:s",
        "yyyy/M/d H:m",
        "yyyy/M/d",
        "M/d/yyyy H:m:s",
        "M/d/yyyy h:m:s tt",
        "M/d/yyyy H:m",
        "M/d/yyyy",
        "ddd, d MMM yyyy H:m:s",
        "d MMM yyyy H:m:s",
        "d MMM yyyy",
        "MMMM d, yyyy",
        "H:m:s",
        "H:m",
    };
    for (const char* pattern : kPatterns) {
        if (auto value = ParseExact(text, pattern, culture)) return value;
    }
    return std::nullopt;
}

}  // namespace BaseFramework
