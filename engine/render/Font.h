#pragma once
// A TrueType font and its glyph atlas. Glyphs are rasterised on first use, per pixel size, into
// atlas pages (one-channel textures of coverage, sampled as white with that alpha, so the 2D
// pass tints them with the text colour). Sizes are em sizes in pixels. The default fonts are
// DejaVu Sans and DejaVu Sans Bold from the resources' "Font" folder.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

struct Glyph {
    int page = -1;  // atlas page; -1 for a glyph without pixels (a space)
    Rect uv;        // in the page's texture coordinates
    // The quad relative to the pen on the baseline, in pixels, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float advance = 0;
};

class Font {
  public:
    // Pages of 256 KB each, added as the glyphs need them: the game's texts fill one or two per
    // font. As many glyphs fit as in 8 pages of 1024 pixels square.
    static constexpr int kPageSize = 512;
    static constexpr int kMaxPages = 32;  // then the cache starts over

    // Null and a message when the file is missing or not a font. The file is mapped, not read:
    // only the parts in use take memory.
    static std::shared_ptr<Font> fromFile(const std::string& path, std::string& error);
    static std::shared_ptr<Font> fromMemory(std::vector<std::uint8_t> bytes, std::string name,
                                            std::string& error);

    // The folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf (the app sets <resources>/Font).
    static void setDefaultFolder(std::string folder);
    // Loaded once; null (and one error line) when the file cannot be read.
    static std::shared_ptr<Font> defaultFont(bool bold = false);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    bool hasGlyph(char32_t codepoint) const;
    // The glyph for the codepoint at the size; a missing codepoint gives the font's missing-glyph box.
    Glyph glyph(char32_t codepoint, int pixelSize);
    float kerning(char32_t left, char32_t right, int pixelSize) const;
    // Above the baseline (positive), below it (negative), and baseline to baseline.
    float ascent(int pixelSize) const;
    float descent(int pixelSize) const;
    float lineHeight(int pixelSize) const;

    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }
    // Bumped whenever the cache starts over, so callers holding glyph data know it went stale.
    std::uint64_t generation() const { return generation_; }

  private:
    struct Impl;
    Font(std::unique_ptr<Impl> impl, std::string name);
    static std::shared_ptr<Font> open(std::unique_ptr<Impl> impl, std::string name, std::string& error);
    bool place(int w, int h, int& x, int& y);
    void startOver();

    std::unique_ptr<Impl> impl_;
    std::string name_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::shared_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
