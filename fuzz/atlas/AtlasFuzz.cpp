// Feeds arbitrary bytes, read as JSON, to the sprite atlas builder and the material reader. An
// atlas that is accepted must keep every frame inside its picture; a material or atlas that is
// refused must say why.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/MaterialFile.h"
#include "engine/resources/SpriteAtlas.h"

namespace {

std::shared_ptr<engine::Texture> picture;

void buildAtlas(const nlohmann::json& doc) {
    (void)engine::SpriteAtlas::textureFile(doc);
    std::string error;
    auto atlas = engine::SpriteAtlas::fromJson("Fuzz", doc, picture, error);
    if (!atlas) {
        if (error.empty()) std::abort();
        return;
    }
    for (const std::string& name : atlas->spriteNames()) {
        auto sprite = atlas->getSprite(name);
        if (!sprite) std::abort();
        const engine::Rect& r = sprite->rect;
        if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > picture->width() ||
            r.y + r.height > picture->height())
            std::abort();
    }
}

void buildMaterial(const nlohmann::json& doc) {
    std::string error;
    auto loadTexture = [](const std::string& path, std::string& why) -> std::shared_ptr<engine::Texture> {
        if (path == "Textures/Missing") {
            why = "no such texture";
            return nullptr;
        }
        return picture;
    };
    auto material = engine::MaterialFile::fromJson(doc, loadTexture, error);
    if (!material && error.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    picture = engine::Texture::solid(512, 256, 0xffffffffu, "Fuzz.png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    buildAtlas(doc);
    buildMaterial(doc);
    return 0;
}
