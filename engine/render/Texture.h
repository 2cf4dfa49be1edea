#pragma once
// A picture the renderer can sample: bytes on the CPU (rows top first, as image files store them)
// plus sampling options. The GPU copy is made by the backend on first use and refreshed whenever
// the pixels change (the version counts changes). A texture that is not readable lets the backend
// drop the CPU copy once the GPU holds the picture: one copy of each picture instead of two.
// Share textures with shared_ptr.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };
// Rgba8: four bytes per pixel. Alpha8: one byte of coverage per pixel, sampled as white with that
// alpha (glyph pages: a quarter of the memory, and the same picture for the shaders).
enum class TextureFormat { Rgba8, Alpha8 };

class Texture : public std::enable_shared_from_this<Texture> {
  public:
    // `rgba` must hold width × height × 4 bytes; a wrong size gives the placeholder's pixels and
    // an error line, so a broken picture shows as magenta instead of crashing.
    static std::shared_ptr<Texture> fromRgba(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name = {});
    // `alpha` must hold width × height bytes; a wrong size gives the placeholder, as above.
    static std::shared_ptr<Texture> fromAlpha(int width, int height, std::vector<std::uint8_t> alpha,
                                              std::string name = {});
    // A single-colour texture.
    static std::shared_ptr<Texture> solid(int width, int height, std::uint32_t rgba, std::string name = {});
    // Shared 1 × 1 white (the default main texture) and the magenta-and-black missing-texture marker.
    static const std::shared_ptr<Texture>& white();
    static const std::shared_ptr<Texture>& placeholder();

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    static constexpr int bytesPerPixel(TextureFormat format) {
        return format == TextureFormat::Alpha8 ? 1 : 4;
    }
    int bytesPerPixel() const { return bytesPerPixel(format_); }
    // Bytes in the texture's format; empty once an unreadable texture's copy was dropped.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    // Counts changes of the pixels alone (not of the sampling options), so a new filter does not
    // need the pixels again.
    std::uint64_t pixelsVersion() const { return pixelsVersion_; }

    // Readable textures (the default) keep their pixels after upload; pictures loaded from the
    // resources are not, as nothing reads them back.
    bool readable() const { return readable_; }
    void setReadable(bool readable) { readable_ = readable; }
    // Called by the backend once the GPU holds the picture: drops the pixels of an unreadable
    // texture (it can then not be written or read), keeps those of a readable one.
    void uploaded();
    bool hasPixels() const { return !pixels_.empty(); }

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter f) { filter_ = f, ++version_; }
    TextureWrap wrap() const { return wrap_; }
    void setWrap(TextureWrap w) { wrap_ = w, ++version_; }

    // Copies a w × h block of bytes in the texture's format to (x, y) counted from the top-left;
    // false (nothing changes) when the block does not fit or the pixels were dropped.
    bool writeRegion(int x, int y, int w, int h, const std::uint8_t* bytes);
    // The RGBA bytes of one pixel, counted from the top-left (an Alpha8 pixel is white with its
    // alpha); 0 outside or once the pixels were dropped.
    std::uint32_t pixel(int x, int y) const;

  private:
    Texture(int width, int height, TextureFormat format, std::vector<std::uint8_t> bytes, std::string name);
    static std::shared_ptr<Texture> make(int width, int height, TextureFormat format,
                                         std::vector<std::uint8_t> bytes, std::string name);
    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::Rgba8;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 1;
    std::uint64_t pixelsVersion_ = 1;
    bool readable_ = true;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Repeat;
};

}  // namespace engine
