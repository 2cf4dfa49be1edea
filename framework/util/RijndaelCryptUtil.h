#pragma once
// AES (128-bit blocks) in ECB mode with PKCS7 padding, the whole input one message, through
// OpenSSL: the cipher of the asset bundle files. The key is the UTF-8 bytes of a key text; a
// 32-character text gives AES-256 (16 and 24 bytes give AES-128 and AES-192). The default key
// text is not in the code: the app sets it from the settings file at start-up.
//
// Failures throw CryptError with a short message (a wrong key usually shows as bad padding).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace BaseFramework {

class CryptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class RijndaelCryptUtil {
  public:
    using Bytes = std::vector<std::uint8_t>;

    // The key text used when a call passes an empty one.
    static void SetDefaultKey(std::string keyText);

    // Text in, Base64 text out, and back.
    static std::string Encrypt(std::string_view text, std::string_view keyText);
    static std::string Decrypt(std::string_view base64Text, std::string_view keyText);

    // An empty key text means the default key.
    static Bytes Encrypt(const Bytes& data, std::string_view keyText);
    static Bytes Decrypt(const Bytes& data, std::string_view keyText);

    static Bytes Encrypt(const Bytes& data, const Bytes& key);
    static Bytes Decrypt(const Bytes& data, const Bytes& key);
};

}  // namespace BaseFramework
