#pragma once
// A picture the renderer can sample: RGBA bytes on the CPU (rows top first, as image files store
// them) plus sampling options. The GPU copy is made by the backend on first use and refreshed
// whenever the pixels change (the version counts changes). Share textures with shared_ptr.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

class Texture : public std::enable_shared_from_this<Texture> {
  public:
    // `rgba` must hold width × height × 4 bytes; a wrong size gives the placeholder's pixels and
    // an error line, so a broken picture shows as magenta instead of crashing.
    static std::shared_ptr<Texture> fromRgba(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name = {});
    // A single-colour texture.
    static std::shared_ptr<Texture> solid(int width, int height, std::uint32_t rgba, std::string name = {});
    // Shared 1 × 1 white (the default main texture) and the magenta-and-black missing-texture marker.
    static const std::shared_ptr<Texture>& white();
    static const std::shared_ptr<Texture>& placeholder();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter f) { filter_ = f, ++version_; }
    TextureWrap wrap() const { return wrap_; }
    void setWrap(TextureWrap w) { wrap_ = w, ++version_; }

    // Copies a w × h block of RGBA bytes to (x, y) counted from the top-left; false (nothing
    // changes) when the block does not fit.
    bool writeRegion(int x, int y, int w, int h, const std::uint8_t* rgba);
    // The RGBA bytes of one pixel, counted from the top-left; 0 outside.
    std::uint32_t pixel(int x, int y) const;

  private:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name);
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 1;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Repeat;
};

}  // namespace engine
