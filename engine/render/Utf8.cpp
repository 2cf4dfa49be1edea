/*
 * Walks the bytes once: a lead byte sets how many continuation bytes must follow and the smallest
 * value that length may encode, and each follower adds six bits. Every pass of the loop appends
 * exactly one codepoint and moves at least one byte forward, so the reserved size suffices and bad
 * input cannot stall it.
 */
#include "engine/render/Utf8.h"

namespace engine {

std::u32string decodeUtf8(std::string_view text) {
    constexpr char32_t kBad = 0xFFFD;
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0, minimum = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        if ((b & 0xE0) == 0xC0)
            extra = 1, cp = b & 0x1F, minimum = 0x80;
        else if ((b & 0xF0) == 0xE0)
            extra = 2, cp = b & 0x0F, minimum = 0x800;
        else if ((b & 0xF8) == 0xF0)
            extra = 3, cp = b & 0x07, minimum = 0x10000;
        else {
            out.push_back(kBad);
            ++i;
            continue;
        }
        size_t j = i + 1;
        for (; j < text.size() && j <= i + static_cast<size_t>(extra); ++j) {
            auto c = static_cast<unsigned char>(text[j]);
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (j != i + 1 + static_cast<size_t>(extra)) {
            // Cut short: the bytes read so far are one bad character, the next byte starts afresh.
            out.push_back(kBad);
            i = j;
            continue;
        }
        // C0 80 gathers cp = 0, below the minimum of 0x80 for two bytes, so it gives one U+FFFD
        // and not a NUL.
        bool valid = cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(valid ? cp : kBad);
        i = j;
    }
    return out;
}

}  // namespace engine
