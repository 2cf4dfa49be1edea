// Feeds arbitrary bytes to the template loader as one template file of a mounted archive.

#include <cstdint>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "fuzz/support/TemplateInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    auto root = std::filesystem::temp_directory_path() / "blastfield-fuzz-template-root";
    std::filesystem::create_directories(root);
    engine::Resources::setRoot(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzTemplateBytes(data, size);
    return 0;
}
