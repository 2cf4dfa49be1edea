#pragma once
// Random identifiers in the shape of a .NET Guid (version 4): the 36-character text form in lower
// case and the 16 bytes in .NET's byte order (the first three fields little-endian), which the
// nickname of a new account is read from. The randomness comes from OpenSSL's generator.

#include <array>
#include <cstdint>
#include <string>

namespace BaseFramework {

class Guid {
  public:
    static Guid NewGuid();
    // From 16 bytes in .NET's byte order, as ToByteArray gives them.
    static Guid FromBytes(const std::array<uint8_t, 16>& bytes) { return Guid(bytes); }

    // 32 lower-case hex digits in groups 8-4-4-4-12.
    std::string ToString() const;
    const std::array<uint8_t, 16>& ToByteArray() const { return bytes_; }

  private:
    explicit Guid(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}
    std::array<uint8_t, 16> bytes_{};
};

}  // namespace BaseFramework
