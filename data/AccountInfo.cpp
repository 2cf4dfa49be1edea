/*
 * Makes a nickname for a new account from random Guid bytes.
 */
#include "data/AccountInfo.h"

#include <array>
#include <cstdint>

#include "framework/android/Guid.h"

std::string AccountInfo::GenNickname() {
    const std::array<uint8_t, 16> bytes = BaseFramework::Guid::NewGuid().ToByteArray();
    uint64_t raw = 0;
    // Byte 7 goes in first and ends up highest: bytes 01 02 followed by zeros give 0x0201, or 513.
    for (int i = 7; i >= 0; --i) raw = (raw << 8) | bytes[static_cast<size_t>(i)];
    return std::to_string(static_cast<int64_t>(raw));
}
