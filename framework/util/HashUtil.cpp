/*
 * Both digests go through one helper that hashes the input in a single call and spells the bytes
 * as hex. A failure is logged under the public method's name and gives an empty text, so callers
 * must test for that.
 */
#include "framework/util/HashUtil.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/core/Log.h"
#include "framework/core/Log.h"

namespace BaseFramework {
namespace {

std::string openSslError() {
    // Takes the oldest error off this thread's OpenSSL queue; 0 means that none was queued.
    unsigned long code = ERR_get_error();
    if (code == 0) return "digest failed";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Upper-case hex of the digest, or the empty text after logging "[HashUtil] [<caller>] <error>".
std::string hexDigest(const EVP_MD* kind, std::string_view str, std::string_view caller) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!kind || EVP_Digest(str.data(), str.size(), digest, &size, kind, nullptr) != 1) {
        engine::log::error(Log::Format("[HashUtil] [{0}] {1}", {std::string(caller), openSslError()}));
        return {};
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: the byte 0x3A adds "3", then "A".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0F];
    }
    return out;
}

}  // namespace

std::string HashUtil::GetSHA1Hash(std::string_view str) {
    return hexDigest(EVP_sha1(), str, "GetSHA1Hash");
}

std::string HashUtil::GetMD5Hash(std::string_view str) {
    return hexDigest(EVP_md5(), str, "GetMD5Hash");
}

}  // namespace BaseFramework
