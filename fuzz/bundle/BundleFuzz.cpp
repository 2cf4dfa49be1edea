// Feeds arbitrary bytes to the bundle reader: as an encrypted file (decrypt, then open), as a
// plain archive (entries read under limits, mounted, every file loaded as text, unmounted) and
// as manifest text.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/ZipArchive.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/util/RijndaelCryptUtil.h"

namespace {

void openBundle(const std::vector<std::uint8_t>& bytes) {
    // The limits keep a small input from unpacking into huge memory: 64 entries, 1 MiB each, 4 MiB
    // together. readZip applies them first, as loadFromMemory is given none.
    engine::ZipLimits limits;
    limits.maxEntries = 64;
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    engine::ZipEntries entries;
    std::string error;
    if (!engine::readZip(bytes, entries, error, limits)) return;
    auto bundle = engine::AssetBundle::loadFromMemory("fuzz", bytes, error);
    if (!bundle) return;
    for (const std::string& file : bundle->files()) {
        // Files that do not load as text are skipped. The parse result is dropped, since running
        // the parser is the point.
        if (auto text = engine::Resources::load<engine::TextAsset>(bundle->pathOf(file))) {
            std::string manifestError;
            engine::AssetBundleManifest::parse(text->text(), manifestError);
        }
    }
    // Every input reuses the name "fuzz" in one process, so the bundle must go before the next.
    bundle->unload(true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    auto root = std::filesystem::temp_directory_path() / "blastfield-fuzz-bundle-root";
    std::filesystem::create_directories(root);
    engine::Resources::setRoot(root);
    // 32 characters pass the key size check, and a fixed key lets a saved input decrypt the same
    // way in each run.
    BaseFramework::RijndaelCryptUtil::SetDefaultKey("0123456789abcdef0123456789ABCDEF");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    // A refused decryption is an expected outcome, and the raw bytes are still tried below. Other
    // exceptions are not caught and end the run.
    try {
        openBundle(BaseFramework::RijndaelCryptUtil::Decrypt(bytes, ""));
    } catch (const BaseFramework::CryptError&) {
    }
    openBundle(bytes);
    std::string error;
    engine::AssetBundleManifest::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
