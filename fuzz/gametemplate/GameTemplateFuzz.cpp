// Feeds arbitrary bytes to the template loader as one template of an archive mounted over the
// game's resources, with the game's components registered.

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "fuzz/support/TemplateInput.h"
#include "game/GameComponents.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    engine::Resources::setRoot(BF_RESOURCES_DIR);
    registerGameComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzTemplateBytes(data, size);
    return 0;
}
