/*
 * Turns an atlas's JSON and its already loaded picture into named sprites that all share the one
 * texture. textureFile reads the picture's name from the JSON; fromJson needs the picture itself,
 * since it checks each frame against its size. The frames go through addSprite into one map sorted
 * by name, which the lookups read.
 */
#include "engine/resources/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonValues.h"

namespace engine {

std::string SpriteAtlas::textureFile(const nlohmann::json& doc) {
    if (!doc.is_object()) return {};
    auto it = doc.find("texture");
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// All or nothing: the first bad frame drops the atlas built so far, and `error` is written only on
// failure. An empty "frames" object is valid and gives an atlas without sprites.
std::shared_ptr<SpriteAtlas> SpriteAtlas::fromJson(std::string name, const nlohmann::json& doc,
                                                   std::shared_ptr<Texture> texture, std::string& error) {
    if (!doc.is_object()) {
        error = "the atlas is not a JSON object";
        return nullptr;
    }
    auto frames = doc.find("frames");
    if (frames == doc.end() || !frames->is_object()) {
        error = "/frames: expected an object of named frames";
        return nullptr;
    }
    if (!texture) {
        error = "the atlas has no picture";
        return nullptr;
    }
    // `texture` is copied here, not moved, because the loop still measures it and shares it with
    // each sprite.
    auto atlas = std::make_shared<SpriteAtlas>(std::move(name), texture);
    for (auto& [frameName, f] : frames->items()) {
        std::string where = "/frames/" + frameName;
        int x = 0, y = 0, w = 0, h = 0;
        if (!f.is_object() || !JsonValues::readInt(f, "x", x) || !JsonValues::readInt(f, "y", y) ||
            !JsonValues::readInt(f, "w", w) || !JsonValues::readInt(f, "h", h)) {
            error = where + ": expected integer x, y, w and h";
            return nullptr;
        }
        // Compared as "x > width - w" so a huge x or w cannot overflow the sum.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > texture->width() - w || y > texture->height() - h) {
            error = where + ": the rectangle lies outside the " + std::to_string(texture->width()) + "x" +
                    std::to_string(texture->height()) + " picture";
            return nullptr;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = frameName;
        sprite->texture = texture;
        sprite->textureSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        // Stored from the top-left; sprites count from the lower-left like texture coordinates.
        sprite->rect = {static_cast<float>(x), static_cast<float>(texture->height() - y - h),
                        static_cast<float>(w), static_cast<float>(h)};
        // Without the key the sprite keeps its default pivot; a key that cannot be read fails the
        // whole atlas.
        if (auto p = f.find("pivot"); p != f.end()) {
            std::string why;
            if (!JsonValues::readVec(*p, sprite->pivot, why)) {
                error = where + "/pivot: " + why;
                return nullptr;
            }
        }
        atlas->addSprite(std::move(sprite));
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::getSprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (auto& [n, s] : sprites_) out.push_back(n);
    return out;
}

// A null is ignored, and a name already present is replaced. The key is the name at this moment,
// so renaming a sprite later does not move it in the map.
void SpriteAtlas::addSprite(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    std::string key = sprite->name;
    sprites_[key] = std::move(sprite);
}

}  // namespace engine
