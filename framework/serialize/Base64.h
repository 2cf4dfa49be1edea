#pragma once
// Base64 with the standard alphabet and padding (RFC 4648). Decoding is strict: any character
// outside the alphabet (whitespace included), a length that is not a multiple of four, misplaced
// or excess padding, and non-zero bits in the last character before padding are errors.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace BaseFramework {

class Base64 {
  public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // Throws SerializationError naming the fault and its position.
    static std::vector<uint8_t> Decode(std::string_view text);
};

}  // namespace BaseFramework
