/*
 * Turns bytes into Base64 text and back through OpenSSL's block functions, which take int lengths,
 * so both directions check the size before the cast; every refusal is a CryptError.
 */
#include "framework/util/Base64.h"

#include <cctype>
#include <climits>

#include <openssl/evp.h>

#include "framework/util/RijndaelCryptUtil.h"

namespace BaseFramework {

std::string Base64::Encode(const std::vector<std::uint8_t>& data) {
    if (data.size() > static_cast<std::size_t>(INT_MAX / 4 * 3)) throw CryptError("The input is too large.");
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock appends: 4 bytes need 8 + 1, and the resize below drops the extra one.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                            static_cast<int>(data.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    const auto invalid = [] { return CryptError("The input is not a valid Base-64 string."); };
    if (compact.size() % 4 != 0 || compact.size() > static_cast<std::size_t>(INT_MAX)) throw invalid();
    if (compact.empty()) return {};

    // "=" only as the last one or two characters.
    std::size_t padding = 0;
    while (padding < 2 && compact[compact.size() - 1 - padding] == '=') ++padding;
    // The first "=" must lie inside the counted padding: "AB=C" has padding 0 but "=" at 2, and 2
    // < 4 throws.
    if (compact.find('=') < compact.size() - padding) throw invalid();

    std::vector<std::uint8_t> out(compact.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                            static_cast<int>(compact.size()));
    if (n < 0) throw invalid();
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

}  // namespace BaseFramework
