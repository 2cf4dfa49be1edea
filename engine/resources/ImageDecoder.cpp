/*
 * Decodes in two steps over the same bytes: the header alone for the size, then the pixels. The
 * size check sits between them, so an oversized picture is refused before memory for its pixels is
 * taken. The result is copied out of stb_image's buffer into a vector, which moves into the
 * texture.
 */
#include "engine/resources/ImageDecoder.h"

#include <cstring>

// stb_image is a single-header library; its code lives in this file only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wduplicated-branches"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

std::shared_ptr<Texture> ImageDecoder::decode(const std::vector<std::uint8_t>& bytes, std::string name,
                                              std::string& error) {
    // stb_image takes the length as an int, so anything longer would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "not a picture (empty or too large)";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = std::string("not a picture: ") + stbi_failure_reason();
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "picture size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range";
        return nullptr;
    }
    // The last argument asks for four channels whatever the file holds, so even a grey picture
    // fills w * h * 4 bytes; channels still reports the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("cannot decode the picture: ") + stbi_failure_reason();
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    std::memcpy(rgba.data(), pixels, rgba.size());
    stbi_image_free(pixels);
    return Texture::fromRgba(w, h, std::move(rgba), std::move(name));
}

}  // namespace engine
