/*
 * Creates textures and reads or writes their CPU pixels. Each factory ends in make(), which
 * ensures that pixels_ holds exactly width × height × bytes per pixel. writeRegion() and pixel()
 * compute offsets from that rule and check hasPixels() first, because uploaded() may have emptied
 * the vector.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Atomic, so textures made on several threads get different ids. Ids are not reused, so a new
// texture is not mistaken for a destroyed one at the same address.
std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::vector<std::uint8_t> checkerboard(int size) {
    std::vector<std::uint8_t> px(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Squares of 4 pixels: (0, 0) is magenta, (4, 0) black, (4, 4) magenta again.
            bool on = ((x / 4) + (y / 4)) % 2 == 0;
            std::uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = on ? 255 : 0, p[1] = 0, p[2] = on ? 255 : 0, p[3] = 255;
        }
    return px;
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::vector<std::uint8_t> bytes,
                 std::string name)
    : width_(width),
      height_(height),
      format_(format),
      pixels_(std::move(bytes)),
      name_(std::move(name)),
      id_(nextTextureId()) {}

std::shared_ptr<Texture> Texture::make(int width, int height, TextureFormat format,
                                       std::vector<std::uint8_t> bytes, std::string name) {
    const auto perPixel = static_cast<size_t>(bytesPerPixel(format));
    // The range checks come first, so a negative size is never cast to size_t, and the product
    // stays at or below 16384 × 16384 × 4 = 1,073,741,824.
    bool sizeOk = width > 0 && height > 0 && width <= 16384 && height <= 16384 &&
                  bytes.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * perPixel;
    if (!sizeOk) {
        log::error("Texture '" + name + "': " + std::to_string(bytes.size()) + " bytes do not make a " +
                   std::to_string(width) + "x" + std::to_string(height) +
                   (perPixel == 1 ? " one-channel" : " RGBA") + " picture; using the placeholder");
        // A fresh texture under the requested name, not the shared placeholder(), so changing it
        // leaves others alone. It is 16 × 16 whatever size was asked for. The private constructor
        // rules out make_shared.
        return std::shared_ptr<Texture>(new Texture(16, 16, TextureFormat::Rgba8, checkerboard(16), name));
    }
    return std::shared_ptr<Texture>(new Texture(width, height, format, std::move(bytes), std::move(name)));
}

std::shared_ptr<Texture> Texture::fromRgba(int width, int height, std::vector<std::uint8_t> rgba,
                                           std::string name) {
    return make(width, height, TextureFormat::Rgba8, std::move(rgba), std::move(name));
}

std::shared_ptr<Texture> Texture::fromAlpha(int width, int height, std::vector<std::uint8_t> alpha,
                                            std::string name) {
    return make(width, height, TextureFormat::Alpha8, std::move(alpha), std::move(name));
}

std::shared_ptr<Texture> Texture::solid(int width, int height, std::uint32_t rgba, std::string name) {
    // One bad side resets both to 1.
    if (width <= 0 || height <= 0) width = height = 1;
    std::vector<std::uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // Red sits in the top byte: 0xFF8000FF gives 255, 128, 0, 255.
        px[i] = static_cast<std::uint8_t>(rgba >> 24), px[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        px[i + 2] = static_cast<std::uint8_t>(rgba >> 8), px[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return fromRgba(width, height, std::move(px), std::move(name));
}

const std::shared_ptr<Texture>& Texture::white() {
    // One object for the whole program: a filter or wrap set on it changes it for each user.
    static const std::shared_ptr<Texture> t = solid(1, 1, 0xFFFFFFFFu, "white");
    return t;
}

const std::shared_ptr<Texture>& Texture::placeholder() {
    static const std::shared_ptr<Texture> t = fromRgba(16, 16, checkerboard(16), "missing");
    return t;
}

void Texture::uploaded() {
    if (readable_) return;
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
}

bool Texture::writeRegion(int x, int y, int w, int h, const std::uint8_t* bytes) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_ || !bytes || !hasPixels())
        return false;
    const auto perPixel = static_cast<size_t>(bytesPerPixel());
    const size_t row = static_cast<size_t>(w) * perPixel;
    // Source rows are packed w pixels apart, target rows width_ apart. A 2 × 2 block at (3, 1) in
    // an 8 wide Alpha8 texture goes to offsets 11 and 19.
    for (int r = 0; r < h; ++r)
        std::memcpy(
            &pixels_[(static_cast<size_t>(y + r) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                     perPixel],
            bytes + static_cast<size_t>(r) * row, row);
    // Both counters must move: the first marks any change, the second says that the pixels need
    // uploading again.
    ++version_, ++pixelsVersion_;
    return true;
}

std::uint32_t Texture::pixel(int x, int y) const {
    // A fully transparent black pixel also reads as 0, so the result alone does not tell the cases
    // apart.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !hasPixels()) return 0;
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    // Coverage 0x80 reads as 0xFFFFFF80, in the same byte order that solid() takes.
    if (format_ == TextureFormat::Alpha8) return 0xFFFFFF00u | pixels_[at];
    const std::uint8_t* p = &pixels_[at * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace engine
