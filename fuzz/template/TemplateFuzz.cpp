// Feeds arbitrary bytes to the template loader as the file "Fuzz/T.prefab.json" of a mounted
// archive, validates it (which builds the tree and throws it away), then forgets everything.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/bundle/ZipArchive.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    auto root = std::filesystem::temp_directory_path() / "blastfield-fuzz-template-root";
    std::filesystem::create_directories(root);
    engine::Resources::setRoot(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::vector<std::uint8_t> zip =
        engine::writeZip({{"Fuzz/T.prefab.json", std::vector<std::uint8_t>(data, data + size)}}, error);
    if (zip.empty() || !engine::Resources::mountArchive("fuzz", std::move(zip))) return 0;
    engine::Templates::validate("Fuzz/T");
    engine::Templates::reset();
    engine::Resources::unmountArchive("fuzz");
    engine::Engine::reset();
    return 0;
}
