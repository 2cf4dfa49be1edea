#pragma once
// Text digests: MD5 and SHA-1 of a text's UTF-8 bytes as upper-case hexadecimal digits, through
// OpenSSL. Each call uses its own digest context, so the helpers are safe from any thread.

#include <string>
#include <string_view>

namespace BaseFramework {

class HashUtil {
  public:
    // 40 hex digits; the empty text (and a line on the engine's error log) on failure.
    static std::string GetSHA1Hash(std::string_view str);
    // 32 hex digits; the empty text (and a line on the engine's error log) on failure.
    static std::string GetMD5Hash(std::string_view str);
};

}  // namespace BaseFramework
