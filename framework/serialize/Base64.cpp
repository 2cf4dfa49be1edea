/*
 * Encoding turns each three bytes into four characters through a 24-bit group, and decoding
 * reverses this with a lookup table built at compile time. Decode accepts just one text for each
 * byte sequence, which is why it also checks the unused bits next to the padding. Any fault ends
 * in Fail, which throws, so no partial result is returned.
 */
#include "framework/serialize/Base64.h"

#include <array>

#include "framework/serialize/SerializationError.h"

namespace BaseFramework {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    // -1 marks a byte outside the alphabet. '=' is one of these, so Decode has to handle it before
    // the table lookup.
    for (auto& entry : table) entry = -1;
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

[[noreturn]] void Fail(const std::string& what, size_t at) {
    throw SerializationError("Base64: " + what + " at position " + std::to_string(at));
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    // Written into a text of its final length: every building hit encodes a record.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* to = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, to += 4) {
        uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        to[0] = kAlphabet[n >> 18];
        to[1] = kAlphabet[(n >> 12) & 63];
        to[2] = kAlphabet[(n >> 6) & 63];
        to[3] = kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 0) return out;
    // One left-over byte 0x4D gives n = 0x4D0000, digits 19 and 16, and so "TQ==". Two left-over
    // bytes fill a third digit.
    uint32_t n = uint32_t{bytes[i]} << 16;
    if (rest == 2) n |= uint32_t{bytes[i + 1]} << 8;
    to[0] = kAlphabet[n >> 18];
    to[1] = kAlphabet[(n >> 12) & 63];
    if (rest == 2) to[2] = kAlphabet[(n >> 6) & 63];
    return out;
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        Fail("length " + std::to_string(text.size()) + " is not a multiple of 4", text.size());
    size_t padding = 0;
    // Reading the second-last character is in range, since a non-empty text that passed the length
    // check has at least four.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            size_t at = i + k;
            char c = text[at];
            if (c == '=') {
                // Padding may stand only in the last padding places of the last group. "A==="
                // counts as padding 2, so the '=' at k = 1 fails.
                if (!last || k < 4 - padding) Fail("misplaced padding", at);
                n <<= 6;
                continue;
            }
            int8_t digit = kDecode[static_cast<uint8_t>(c)];
            if (digit < 0) Fail("invalid character", at);
            n = (n << 6) | static_cast<uint32_t>(digit);
        }
        // With two padding characters only the top 8 bits carry data. "TR==" leaves 0x1000 in the
        // low 16 bits and is refused, while "TQ==" leaves zero.
        if (last && padding == 2 && (n & 0xffff)) Fail("non-zero bits before padding", i + 1);
        if (last && padding == 1 && (n & 0xff)) Fail("non-zero bits before padding", i + 2);
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (!last || padding < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (!last || padding < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

}  // namespace BaseFramework
