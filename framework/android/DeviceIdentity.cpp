/*
 * Turns raw ids into salted SHA-256 text and supplies the salt and the machine id. Hash asks Salt,
 * which takes the setting first, then the stored preference, and otherwise makes and stores a new
 * salt. An empty string stands for failure in all three methods, so callers must test for it.
 */
#include "framework/android/DeviceIdentity.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/settings/Settings.h"

namespace BaseFramework {
namespace {

std::string toHex(const unsigned char* bytes, size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High nibble first, so 0xAF becomes "af".
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
    return out;
}

std::string firstLine(const char* file) {
    std::ifstream in(file);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

}  // namespace

std::string DeviceIdentity::Salt() {
    std::string fromSettings = engine::Settings::instance().getString(kSaltKey);
    // A configured salt wins over the stored one, so changing the setting changes the identities
    // made from it.
    if (!fromSettings.empty()) return fromSettings;
    engine::Prefs& prefs = engine::Prefs::instance();
    std::string stored = prefs.getString(kSaltKey);
    if (!stored.empty()) return stored;
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        engine::log::error("[DeviceIdentity] no random bytes for the salt");
        // Nothing is stored on this path, so the next call tries again.
        return {};
    }
    std::string salt = toHex(bytes.data(), bytes.size());
    prefs.setString(kSaltKey, salt);
    return salt;
}

std::string DeviceIdentity::Hash(std::string_view rawId) {
    if (rawId.empty()) return {};
    std::string salt = Salt();
    if (salt.empty()) return {};  // an unsalted hash of a hardware id could be reversed by trying
    // The line break keeps the two parts apart: without it, salt "ab" with id "c" and salt "a"
    // with id "bc" would hash the same text.
    std::string input = salt + "\n" + std::string(rawId);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(input.data(), input.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
        engine::log::error("[DeviceIdentity] SHA-256 failed");
        return {};
    }
    // size is 32 for SHA-256, so the result has 64 digits although the buffer is larger.
    return toHex(digest.data(), size);
}

std::string DeviceIdentity::MachineId() {
    std::string id = firstLine("/etc/machine-id");
    if (id.empty()) id = firstLine("/var/lib/dbus/machine-id");
    return id;
}

}  // namespace BaseFramework
