#pragma once
// One picture with named frames: "SpriteAtlas/<Name>.png" plus "SpriteAtlas/<Name>.atlas.json".
// The JSON lists frames in image pixels counted from the top-left, as packing tools and image
// editors show them:
//   { "texture": "MainUIAtlas.png",
//     "frames": { "icn08": { "x": 0, "y": 0, "w": 64, "h": 64, "pivot": [0.5, 0.5] } } }
// "texture" is optional (the atlas's own name with ".png") and is relative to the JSON's folder;
// "pivot" is optional (the centre). tools/atlas-pack writes both files from a folder of PNGs.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteAtlas {
  public:
    SpriteAtlas(std::string name, std::shared_ptr<Texture> texture)
        : name_(std::move(name)), texture_(std::move(texture)) {}

    // Builds the frames from the atlas JSON; null and `error` set when a frame is malformed or
    // lies outside the picture.
    static std::shared_ptr<SpriteAtlas> fromJson(std::string name, const nlohmann::json& doc,
                                                 std::shared_ptr<Texture> texture, std::string& error);
    // The picture's file as the JSON names it, relative to the JSON's folder ("" when absent).
    static std::string textureFile(const nlohmann::json& doc);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The frame named `name`, or null.
    std::shared_ptr<Sprite> getSprite(std::string_view name) const;
    std::vector<std::string> spriteNames() const;
    size_t spriteCount() const { return sprites_.size(); }
    void addSprite(std::shared_ptr<Sprite> sprite);

  private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
