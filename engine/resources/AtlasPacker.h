#pragma once
// Packs single pictures into one atlas picture with named frames, so art stays editable as
// separate files while the game loads one texture (tools/atlas-pack writes the result). Shelf
// packing, tallest first, into the smallest power-of-two square-ish size that fits; the same
// inputs always give the same bytes.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

struct AtlasImage {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    glm::vec2 pivot{0.5f, 0.5f};
};

struct AtlasFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // from the top-left, as the atlas file stores them
    glm::vec2 pivot{0.5f, 0.5f};
};

struct PackedAtlas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<AtlasFrame> frames;  // in name order
    std::string error;               // set when packing failed
    bool ok() const { return error.empty(); }
};

class AtlasPacker {
  public:
    // `padding` transparent pixels between frames; fails when the frames do not fit in
    // maxSide x maxSide or two images share a name.
    static PackedAtlas pack(std::vector<AtlasImage> images, int padding = 2, int maxSide = 4096);
    // The ".atlas.json" document for a packed atlas whose picture is `textureFile`.
    static nlohmann::json toJson(const PackedAtlas& atlas, const std::string& textureFile);
};

}  // namespace engine
