#pragma once
// PNG (and the other formats stb_image reads) to an RGBA texture on the CPU; the renderer
// uploads it later.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class ImageDecoder {
  public:
    // Pictures above this many pixels per side are refused instead of allocated.
    static constexpr int kMaxSide = 8192;

    // Null and `error` set when the bytes are not a picture.
    static std::shared_ptr<Texture> decode(const std::vector<std::uint8_t>& bytes, std::string name,
                                           std::string& error);
};

}  // namespace engine
