// Feeds arbitrary bytes to the template loader as "Fuzz/T.prefab.json" of an archive mounted over
// the game's resources, with the game's components registered, validates it (which builds the
// tree and throws it away), then forgets everything but the components.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bundle/ZipArchive.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "game/GameComponents.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    engine::Resources::setRoot(BF_RESOURCES_DIR);
    registerGameComponents();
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
