/*
 * Loads TrueType fonts through stb_truetype and packs their glyphs into atlas textures. fromFile()
 * maps the file, or reads it and goes through fromMemory(); both paths end in open(), which checks
 * the data and builds the Font. glyph() answers from its cache or else measures the glyph, has
 * place() reserve room, rasterises it and writes it to the page. When the pages run out,
 * startOver() drops them all, so page numbers and texture coordinates are good only while
 * generation() stays the same.
 */
#include "engine/render/Font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "engine/core/Log.h"

// stb_truetype is private to this file, so another module's copy cannot clash with it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

struct Font::Impl {
    // Either the bytes themselves, or the file mapped read-only: the system then keeps in memory
    // only the parts of the file the glyphs in use read (a font is mostly glyphs we never draw).
    std::vector<std::uint8_t> bytes;
    void* mapped = nullptr;
    size_t mappedSize = 0;
    // Points into `bytes` or at the mapping and owns neither. stb's `info` keeps this pointer too,
    // so the storage must stay unchanged for as long as the Impl lives.
    const std::uint8_t* data = nullptr;
    size_t size = 0;
    stbtt_fontinfo info{};
    // In font units; multiply by scale() for pixels.
    int ascent = 0, descent = 0, lineGap = 0;
    float scale(int pixelSize) const {
        // Scales so that the em square is pixelSize high: with 2048 units to the em, 16 pixels
        // gives 1/128.
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }
    ~Impl() {
        if (mapped) munmap(mapped, mappedSize);
    }
};

namespace {

// Empty pixels on each side of a glyph, so that sampling at its edge does not pick up a neighbour.
constexpr int kPadding = 1;

std::string& defaultFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

Font::Font(std::unique_ptr<Impl> impl, std::string name) : impl_(std::move(impl)), name_(std::move(name)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::fromMemory(std::vector<std::uint8_t> bytes, std::string name,
                                       std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    // Taken after the move, from the vector that now owns the bytes.
    impl->data = impl->bytes.data();
    impl->size = impl->bytes.size();
    return open(std::move(impl), std::move(name), error);
}

std::shared_ptr<Font> Font::open(std::unique_ptr<Impl> impl, std::string name, std::string& error) {
    // stb reads the tables without checking them against the buffer's end; insist on at least a
    // header's worth and a valid table directory before handing it over.
    if (impl->size < 12) {
        error = "'" + name + "' is too short to be a font";
        return nullptr;
    }
    // Index 0 is the font itself, or the first one in a collection; a negative offset means the
    // header is neither.
    int offset = stbtt_GetFontOffsetForIndex(impl->data, 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data, offset)) {
        error = "'" + name + "' is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<Font>(new Font(std::move(impl), std::move(name)));
}

std::shared_ptr<Font> Font::fromFile(const std::string& path, std::string& error) {
    // The leading :: picks the POSIX call; a bare open would find Font::open().
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open '" + path + "'";
        return nullptr;
    }
    struct stat info {};
    void* mapped = MAP_FAILED;
    // mmap refuses a length of zero, so an empty file takes the reading path below.
    if (fstat(fd, &info) == 0 && info.st_size > 0)
        mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    // The mapping stays valid after the descriptor is closed. Impl's destructor unmaps it, also
    // when open() rejects the data.
    if (mapped != MAP_FAILED) {
        auto impl = std::make_unique<Impl>();
        impl->mapped = mapped;
        impl->mappedSize = static_cast<size_t>(info.st_size);
        impl->data = static_cast<const std::uint8_t*>(mapped);
        impl->size = impl->mappedSize;
        return open(std::move(impl), path, error);
    }
    // No mapping (an empty file, or a file system without one): read it, in one go.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open '" + path + "'";
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    // An empty file passes here with zero bytes read, and open() then turns it down as too short.
    if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "cannot read '" + path + "'";
        return nullptr;
    }
    return fromMemory(std::move(bytes), path, error);
}

void Font::setDefaultFolder(std::string folder) {
    defaultFolder() = std::move(folder);
}

std::shared_ptr<Font> Font::defaultFont(bool bold) {
    static std::shared_ptr<Font> fonts[2];
    // A failed load is remembered, so the error is logged once and the disk is not searched on
    // each call. setDefaultFolder() must therefore come before the first request for a weight.
    static bool tried[2] = {false, false};
    int i = bold ? 1 : 0;
    if (fonts[i] || tried[i]) return fonts[i];
    tried[i] = true;
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // The system copy is the fallback for runs without the built resources (tools, tests).
    std::string error;
    for (const std::string& folder : {defaultFolder(), std::string("/usr/share/fonts/truetype/dejavu")}) {
        // No folder has been set; joining it would search the root directory.
        if (folder.empty()) continue;
        std::string e;
        fonts[i] = fromFile(folder + "/" + file, e);
        if (fonts[i]) return fonts[i];
        error += (error.empty() ? "" : "; ") + e;
    }
    log::error("Font: no default font: " + error);
    return nullptr;
}

bool Font::hasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

float Font::ascent(int pixelSize) const {
    return static_cast<float>(impl_->ascent) * impl_->scale(pixelSize);
}
float Font::descent(int pixelSize) const {
    return static_cast<float>(impl_->descent) * impl_->scale(pixelSize);
}
float Font::lineHeight(int pixelSize) const {
    // Descent is negative below the baseline, so subtracting it adds: 1900 - (-500) + 0 is 2400
    // units, or 18.75 pixels at a scale of 1/128.
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->scale(pixelSize);
}

float Font::kerning(char32_t left, char32_t right, int pixelSize) const {
    int k = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(k) * impl_->scale(pixelSize);
}

// Cached glyphs name pages by index, so both must go together. A page that someone else still
// holds by shared_ptr lives on until they release it.
void Font::startOver() {
    log::warning("Font '" + name_ + "': glyph atlas full, starting over");
    glyphs_.clear();
    pages_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

// Fills a page in shelves: glyphs go left to right, and each shelf is as high as its tallest
// glyph. Only the newest page takes glyphs. False means the glyph would not fit even an empty page
// (over 510 pixels a side); glyph() then returns it without pixels but with its advance.
bool Font::place(int w, int h, int& x, int& y) {
    if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return false;
    // A glyph 30 wide takes 32 with padding, so 16 fit on a shelf and the 17th opens the next one.
    if (pages_.empty() || shelfX_ + w + 2 * kPadding > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + 2 * kPadding > kPageSize) {
        // Empties pages_, so the page made below becomes page 0.
        if (static_cast<int>(pages_.size()) >= kMaxPages) startOver();
        std::vector<std::uint8_t> blank(static_cast<size_t>(kPageSize) * kPageSize, 0);
        auto page = Texture::fromAlpha(kPageSize, kPageSize, std::move(blank), name_ + " atlas");
        page->setWrap(TextureWrap::Clamp);
        pages_.push_back(std::move(page));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    // The position handed back is that of the glyph's own pixels, inside the padding.
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w + 2 * kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
    return true;
}

Glyph Font::glyph(char32_t codepoint, int pixelSize) {
    // Clamped before the key is made, so sizes 0 and 1 share one cache entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Size in the upper 32 bits, codepoint in the lower, so no two pairs collide.
    std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph g;
    const float scale = impl_->scale(pixelSize);
    int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));  // 0: the missing-glyph box
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &bx0, &by0, &bx1, &by1);
    int w = bx1 - bx0, h = by1 - by0;
    int x = 0, y = 0;
    // A space has an empty box: it keeps page -1 and is cached with its advance alone.
    if (w > 0 && h > 0 && place(w, h, x, y)) {
        std::vector<std::uint8_t> coverage(static_cast<size_t>(w * h));
        stbtt_MakeGlyphBitmap(&impl_->info, coverage.data(), w, h, w, scale, scale, index);
        // place() reserves room on the last page only, so that is where the pixels belong.
        Texture& page = *pages_.back();
        page.writeRegion(x, y, w, h, coverage.data());
        g.page = static_cast<int>(pages_.size()) - 1;
        // Texture rows are stored top first while texture coordinates count from the bottom.
        const float size = static_cast<float>(kPageSize);
        // The rectangle starts at the glyph's bottom row: 20 rows from y = 1 give 1 - 21/512 =
        // 0.959, with a height of 0.039.
        g.uv = {static_cast<float>(x) / size, 1 - static_cast<float>(y + h) / size,
                static_cast<float>(w) / size, static_cast<float>(h) / size};
        // stb's box has y down from the baseline; ours goes up.
        g.x0 = static_cast<float>(bx0), g.x1 = static_cast<float>(bx1);
        // Flipping the sign also swaps the ends: a box from -12 to 3 becomes y0 = -3, y1 = 12.
        g.y0 = static_cast<float>(-by1), g.y1 = static_cast<float>(-by0);
    }
    // Stored last because place() may have cleared glyphs_ on the way; an entry made earlier would
    // be gone.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
