#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) through OpenSSL. Decoding skips white space, as
// texts pasted from files carry line breaks, and refuses anything else that is not Base64.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BaseFramework {

class Base64 {
  public:
    static std::string Encode(const std::vector<std::uint8_t>& data);
    // Throws CryptError on a malformed text.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace BaseFramework
