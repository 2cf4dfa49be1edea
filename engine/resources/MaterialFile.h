#pragma once
// The JSON form of a material ("Shader/Gray.mat.json" is loaded as "Shader/Gray"):
//   { "shader": "UI/Gray", "color": [1, 1, 1, 1], "transparent": false,
//     "mainTexture": "Textures/Stripes", "mainTextureOffset": [0, 0], "mainTextureScale": [1, 1],
//     "floats": { "_Factor1": 5 }, "vectors": { "_Origin": [0, 0, 400, 0] }, "colors": { "_Tint": "#ff8800" }
//     }
// Every key is optional except "shader". The loaded material is shared through the cache; a
// component that changes it takes its own copy first (std::make_shared<Material>(*shared)).

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Material.h"

namespace engine {

class MaterialFile {
  public:
    // Resolves "mainTexture" through the caller (the resources, so the texture is cached too).
    using TextureLoader =
        std::function<std::shared_ptr<Texture>(const std::string& path, std::string& error)>;

    // Null and `error` set (with a JSON pointer) when a key is unknown or of the wrong type.
    static std::shared_ptr<Material> fromJson(const nlohmann::json& doc, const TextureLoader& loadTexture,
                                              std::string& error);
};

}  // namespace engine
