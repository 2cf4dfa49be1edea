#include "framework/android/Guid.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace BaseFramework {

Guid Guid::NewGuid() {
    std::array<uint8_t, 16> bytes{};
    // Without randomness every identifier would collide; no player can cause this.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("Guid: no random bytes");
    // Version 4 sits in the high nibble of the third field, stored little-endian, so in byte 7.
    bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0F) | 0x40);
    // The RFC 4122 variant: the top two bits of byte 8 are 10.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

std::string Guid::ToString() const {
    // The text shows the first three fields most significant byte first.
    static constexpr int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        uint8_t b = bytes_[order[i]];
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

}  // namespace BaseFramework
