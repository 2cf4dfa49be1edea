/*
 * Encrypts and decrypts byte vectors through one routine, run, which takes the direction as a
 * flag. The text overloads wrap the byte overloads in Base64, and a key text is turned into bytes
 * on the way, with a process-wide default standing in for an empty one. The length of the key
 * alone selects the cipher, and nothing but the default key is kept between calls.
 */
#include "framework/util/RijndaelCryptUtil.h"

#include <memory>

#include <openssl/evp.h>

#include "framework/serialize/Base64.h"
#include "framework/serialize/SerializationError.h"

namespace BaseFramework {
namespace {

std::string& defaultKey() {
    static std::string key;
    return key;
}

// The size counts bytes, not characters. Other sizes must be refused here, because OpenSSL gets
// only a pointer to the key and would read past a short one.
const EVP_CIPHER* cipherFor(std::size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            throw CryptError("Specified key is not a valid size for this algorithm.");
    }
}

// Until a default is set, an empty key text yields zero bytes, which cipherFor refuses. The
// overloads that take key bytes never fall back to the default.
RijndaelCryptUtil::Bytes keyBytes(std::string_view keyText) {
    std::string_view text = keyText.empty() ? std::string_view(defaultKey()) : keyText;
    return RijndaelCryptUtil::Bytes(text.begin(), text.end());
}

RijndaelCryptUtil::Bytes run(const RijndaelCryptUtil::Bytes& data, const RijndaelCryptUtil::Bytes& key,
                             bool encrypt) {
    const EVP_CIPHER* cipher = cipherFor(key.size());
    // Zero bytes pass this test but fail in the final step, since even an empty message encrypts
    // to one full block.
    if (!encrypt && data.size() % 16 != 0) throw CryptError("The input data is not a complete block.");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        throw CryptError("The cipher could not be set up.");

    // Padding adds 1 to 16 bytes, so 16 bytes of input become 32; one extra block is enough for
    // either direction.
    RijndaelCryptUtil::Bytes out(data.size() + 16);
    int written = 0;
    int last = 0;
    // EVP_CipherUpdate takes an int length; bundle files stay far below 2 GiB.
    if (data.size() > static_cast<std::size_t>(INT32_MAX - 16)) throw CryptError("The input is too large.");
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1)
        throw CryptError("The cipher failed.");
    // The final step writes behind what the update wrote; when decrypting it also checks and
    // strips the padding.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw CryptError("Padding is invalid and cannot be removed.");
    // Cuts the buffer to what was produced: 5 bytes encrypt with written 0 and last 16, so 21
    // bytes shrink to 16.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace

void RijndaelCryptUtil::SetDefaultKey(std::string keyText) {
    defaultKey() = std::move(keyText);
}

std::string RijndaelCryptUtil::Encrypt(std::string_view text, std::string_view keyText) {
    Bytes sealed = Encrypt(Bytes(text.begin(), text.end()), keyText);
    return Base64::Encode(sealed);
}

std::string RijndaelCryptUtil::Decrypt(std::string_view base64Text, std::string_view keyText) {
    // Texts pasted from files carry line breaks; the decoder itself is strict.
    std::string compact;
    compact.reserve(base64Text.size());
    for (char c : base64Text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
    Bytes sealed;
    // Rethrown as CryptError, so a caller handles bad Base64 and a failed decryption alike.
    try {
        sealed = Base64::Decode(compact);
    } catch (const SerializationError& e) {
        throw CryptError(std::string("The input is not a valid Base-64 string: ") + e.what());
    }
    Bytes plain = Decrypt(sealed, keyText);
    return std::string(plain.begin(), plain.end());
}

RijndaelCryptUtil::Bytes RijndaelCryptUtil::Encrypt(const Bytes& data, std::string_view keyText) {
    return run(data, keyBytes(keyText), true);
}

RijndaelCryptUtil::Bytes RijndaelCryptUtil::Decrypt(const Bytes& data, std::string_view keyText) {
    return run(data, keyBytes(keyText), false);
}

RijndaelCryptUtil::Bytes RijndaelCryptUtil::Encrypt(const Bytes& data, const Bytes& key) {
    return run(data, key, true);
}

RijndaelCryptUtil::Bytes RijndaelCryptUtil::Decrypt(const Bytes& data, const Bytes& key) {
    return run(data, key, false);
}

}  // namespace BaseFramework
