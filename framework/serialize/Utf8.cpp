/*
 * Decides which byte runs are valid UTF-8. Utf8SequenceLength judges one sequence, and the other
 * two functions walk a text with it: Utf8InvalidAt stops at the first bad byte, Utf8Sanitize
 * replaces it and goes on. No state is kept between calls.
 */
#include "framework/serialize/Utf8.h"

#include <cstdint>
#include <cstring>

namespace BaseFramework {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr uint64_t kHighBits = 0x8080808080808080ull;

}  // namespace

size_t Utf8SequenceLength(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t lead = at(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // Bounds for the second byte only; later bytes just need the 10xxxxxx form. E0 80 80 fails
    // because 0x80 is below the 0xa0 set for lead E0.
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
    // Keeps the reads below inside the text; i itself must already be less than s.size().
    if (s.size() - i < length) return 0;
    if (at(i + 1) < low || at(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if ((at(i + k) & 0xc0) != 0x80) return 0;
    }
    return length;
}

size_t Utf8InvalidAt(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        if (text.size() - i >= 8) {
            uint64_t word;
            // memcpy because text.data() + i may not be aligned for a uint64_t.
            std::memcpy(&word, text.data() + i, 8);
            if (!(word & kHighBits)) {
                i += 8;
                continue;
            }
        }
        size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::string Utf8Sanitize(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0) {
            out += kReplacement;
            // Advances one byte only, so a text ending in the cut sequence F0 9F 98 gets three
            // replacements.
            ++i;
            continue;
        }
        out.append(bytes.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace BaseFramework
