/*
 * Checks, decodes and repairs UTF-8 text. One test of a single sequence decides what is valid, and
 * the scanner, the decoder and the sanitizer step through a text by the length it returns. Where
 * it returns 0 the scanner stops, while the other two emit one U+FFFD and skip the bad span, so
 * both count bad characters alike.
 */
#include "engine/core/Utf8.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr char32_t kBad = 0xFFFD;
// The top bit of each of eight bytes. A word with none of them set is all ASCII, whatever the byte
// order.
constexpr uint64_t kHighBits = 0x8080808080808080ull;

uint8_t byteAt(std::string_view s, size_t k) {
    return static_cast<uint8_t>(s[k]);
}

// How many bytes a bad sequence at `i` spans: its lead byte and the continuation bytes after it,
// as many as the lead byte's pattern asks for at most; a byte that leads nothing spans itself.
size_t badSpan(std::string_view s, size_t i) {
    const uint8_t lead = byteAt(s, i);
    size_t length = 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    // E2 82 41 spans 2: the lead asks for three bytes, but 41 is no continuation byte and stays a
    // character of its own. The result is at least 1, so the callers' loops move on.
    size_t j = i + 1;
    while (j < s.size() && j < i + length && (byteAt(s, j) & 0xC0) == 0x80) ++j;
    return j - i;
}

char32_t decodeValid(std::string_view s, size_t i, size_t length) {
    const uint8_t lead = byteAt(s, i);
    if (length == 1) return lead;
    // The shift leaves the lead byte's payload bits: 1F, 0F or 07 for lengths 2, 3 and 4. E2 82 AC
    // builds up as 2, 82, 20AC (hex).
    char32_t cp = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (byteAt(s, i + k) & 0x3F);
    return cp;
}

}  // namespace

// `i` must be inside the text: the lead byte is read without a check.
size_t utf8SequenceLength(std::string_view s, size_t i) {
    const uint8_t lead = byteAt(s, i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // Range of the second byte. The leads that narrow it shut out overlong forms (E0, F0),
    // surrogates (ED) and values above U+10FFFF (F4); C0 and C1 could only start overlong forms,
    // so they get 0 below.
    uint8_t low = 0x80, high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead == 0xe0)
        length = 3, low = 0xa0;
    else if (lead >= 0xe1 && lead <= 0xec)
        length = 3;
    else if (lead == 0xed)
        length = 3, high = 0x9f;
    else if (lead >= 0xee && lead <= 0xef)
        length = 3;
    else if (lead == 0xf0)
        length = 4, low = 0x90;
    else if (lead >= 0xf1 && lead <= 0xf3)
        length = 4;
    else if (lead == 0xf4)
        length = 4, high = 0x8f;
    else
        return 0;
    if (s.size() - i < length) return 0;
    if (byteAt(s, i + 1) < low || byteAt(s, i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if ((byteAt(s, i + k) & 0xc0) != 0x80) return 0;
    }
    return length;
}

size_t utf8InvalidAt(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        if (text.size() - i >= 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if (!(word & kHighBits)) {
                i += 8;
                continue;
            }
        }
        // Also reached for ASCII bytes that share a word with a later non-ASCII byte.
        if (static_cast<uint8_t>(text[i]) < 0x80) {  // the short tail of an ASCII text
            ++i;
            continue;
        }
        const size_t length = utf8SequenceLength(text, i);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            out.push_back(kBad);
            i += badSpan(text, i);
            continue;
        }
        out.push_back(decodeValid(text, i, length));
        i += length;
    }
    return out;
}

std::string utf8Sanitize(std::string_view text) {
    std::string out;
    // Only a first guess: a stray byte grows to three, so a bad text can come out longer than it
    // went in.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            out += kReplacement;
            i += badSpan(text, i);
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace engine
