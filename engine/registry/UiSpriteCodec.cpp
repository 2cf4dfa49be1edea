/*
 * Turns a template's sprite path, with an optional border, into a toolkit sprite and back. Reading
 * loads the resource, looks up its path and border together, and makes a sprite only when no live
 * one matches. Writing finds the path again by the sprite's address, or falls back on the sprite's
 * own name. Both work on the same two process-wide maps, which read fills and write prunes.
 */
#include "engine/registry/UiSpriteCodec.h"

#include <array>
#include <map>
#include <unordered_map>

#include "engine/resources/Resources.h"
#include "engine/uirender/UiSprites.h"

namespace engine::registry_detail {
namespace {

struct Origin {
    std::weak_ptr<const ui::Sprite> sprite;
    std::string path;
};

// Both maps hold weak handles: a sprite nobody draws any more is not kept alive here.
struct Known {
    // The border is part of the key, as one picture with borders of 0 and of 8 needs two different
    // sprites.
    std::map<std::pair<std::string, std::array<float, 4>>, std::weak_ptr<const ui::Sprite>> byPath;
    std::unordered_map<const ui::Sprite*, Origin> byPointer;
};

Known& known() {
    static Known k;
    return k;
}

std::array<float, 4> key(glm::vec4 v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace

ui::SpriteRef UiSpriteCodec::read(const nlohmann::json& j, const ReadContext& c) {
    if (j.is_null()) return nullptr;
    const nlohmann::json* path = &j;
    glm::vec4 border(0.0f);
    ReadContext pathAt = c;
    if (j.is_object()) {
        for (auto& [k, v] : j.items())
            if (k != "sprite" && k != "border")
                c.at(k).fail("unknown key \"" + k + "\" (expected sprite, border)");
        auto s = j.find("sprite");
        if (s == j.end()) c.fail("expected the sprite's path under \"sprite\"");
        path = &*s;
        pathAt = c.at("sprite");
        if (auto b = j.find("border"); b != j.end()) border = FieldCodec<glm::vec4>::read(*b, c.at("border"));
    }
    if (!path->is_string()) pathAt.fail("expected the path of a sprite");
    std::string error;
    auto asset = Resources::tryLoad<Sprite>(path->get<std::string>(), error);
    if (!asset) pathAt.fail("bad resource reference \"" + path->get<std::string>() + "\": " + error);
    // Different spellings that load the same asset meet under one key this way; the requested path
    // is used only when the asset has none on record.
    std::string canonical = Resources::pathOf(asset.get());
    if (canonical.empty()) canonical = path->get<std::string>();

    Known& k = known();
    auto& slot = k.byPath[{canonical, key(border)}];
    if (auto shared = slot.lock()) return shared;
    ui::SpriteRef made = UiSprites::fromSprite(asset, border);
    slot = made;
    k.byPointer[made.get()] = {made, canonical};
    return made;
}

nlohmann::json UiSpriteCodec::write(const ui::SpriteRef& sprite, const WriteContext&) {
    if (!sprite) return nullptr;
    std::string path = sprite->name;
    auto& byPointer = known().byPointer;
    if (auto it = byPointer.find(sprite.get()); it != byPointer.end()) {
        // An address can be reused after its sprite has died. The old handle then locks to null,
        // which differs from the live sprite, so the stale path is not used.
        if (it->second.sprite.lock() == sprite)
            path = it->second.path;
        else
            byPointer.erase(it);  // a new sprite where an old one was
    }
    // Without a border the short form is enough: read gives a plain path a border of zero.
    if (sprite->border == glm::vec4(0.0f)) return path;
    return {{"sprite", path}, {"border", JsonValues::write(sprite->border)}};
}

}  // namespace engine::registry_detail
