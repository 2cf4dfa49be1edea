/*
 * Checks the pictures, sorts indices to them, tries shelf layouts at doubling widths and copies
 * the pixels into one RGBA buffer. Until the copying is done, frame k belongs to picture order[k];
 * the final sort by name breaks that link, so it has to come last. A failure returns early with
 * the error set and no size, pixels or frames.
 */
#include "engine/resources/AtlasPacker.h"

#include <algorithm>
#include <cstring>
#include <set>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Places frames in rows across `width`; the height used, or -1 when a frame is wider.
int placeShelves(const std::vector<AtlasImage>& images, const std::vector<size_t>& order, int width,
                 int padding, std::vector<AtlasFrame>& out) {
    out.clear();
    int x = 0, y = 0, rowHeight = 0;
    for (size_t i : order) {
        const AtlasImage& img = images[i];
        if (img.width > width) return -1;
        // With width 64 and padding 2, two frames 31 wide take 0 to 31 and 33 to 64; x is then 66,
        // so a third opens a new shelf below the tallest frame of this one.
        if (x > 0 && x + img.width > width) {
            y += rowHeight + padding;
            x = 0;
            rowHeight = 0;
        }
        out.push_back({img.name, x, y, img.width, img.height, img.pivot});
        x += img.width + padding;
        rowHeight = std::max(rowHeight, img.height);
    }
    return y + rowHeight;
}

// Doubles from 1, so 22 gives 32 and an exact 32 stays 32.
int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

PackedAtlas AtlasPacker::pack(std::vector<AtlasImage> images, int padding, int maxSide) {
    PackedAtlas result;
    if (images.empty()) {
        result.error = "no pictures to pack";
        return result;
    }
    std::set<std::string> names;
    for (const AtlasImage& img : images) {
        // The row copies further down rely on this exact byte count to stay inside the source. The
        // product is formed in size_t, since width * height * 4 could overflow an int.
        if (img.width <= 0 || img.height <= 0 ||
            img.rgba.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4) {
            result.error = "picture \"" + img.name + "\" has no pixels or the wrong number of bytes";
            return result;
        }
        if (!names.insert(img.name).second) {
            result.error = "two pictures are named \"" + img.name + "\"";
            return result;
        }
    }
    std::vector<size_t> order(images.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Names are unique by now, so they settle every tie in height and the layout does not depend
    // on the order of the input.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (images[a].height != images[b].height) return images[a].height > images[b].height;
        return images[a].name < images[b].name;
    });

    // The narrowest power-of-two width whose shelves fit, preferring a picture no taller than wide.
    std::vector<AtlasFrame> frames;
    int bestW = 0, bestH = 0;
    // Two 10x10 pictures with padding 2: widths up to 8 are too narrow, 16 stacks them 22 high and
    // is kept as 16x32, then 32 holds both on one shelf, 10 high, and 32x16 ends the search.
    for (int w = 1; w <= maxSide; w <<= 1) {
        int used = placeShelves(images, order, w, padding, frames);
        if (used < 0) continue;
        int h = nextPowerOfTwo(used);
        if (h > maxSide) continue;
        bestW = w;
        bestH = h;
        if (h <= w) break;
    }
    if (bestW == 0) {
        result.error =
            "the pictures do not fit in " + std::to_string(maxSide) + "x" + std::to_string(maxSide);
        return result;
    }
    // The trials share one frame list, so it is laid out again for the width that was chosen.
    placeShelves(images, order, bestW, padding, frames);

    result.width = bestW;
    result.height = bestH;
    // Zero bytes are transparent black, which is what the padding and the unused space keep.
    result.rgba.assign(static_cast<size_t>(bestW) * static_cast<size_t>(bestH) * 4, 0);
    for (size_t k = 0; k < frames.size(); ++k) {
        const AtlasImage& img = images[order[k]];
        const AtlasFrame& f = frames[k];
        for (int row = 0; row < img.height; ++row) {
            const std::uint8_t* src =
                &img.rgba[static_cast<size_t>(row) * static_cast<size_t>(img.width) * 4];
            std::uint8_t* dst = &result.rgba[(static_cast<size_t>(f.y + row) * static_cast<size_t>(bestW) +
                                              static_cast<size_t>(f.x)) *
                                             4];
            std::memcpy(dst, src, static_cast<size_t>(img.width) * 4);
        }
    }
    std::sort(frames.begin(), frames.end(),
              [](const AtlasFrame& a, const AtlasFrame& b) { return a.name < b.name; });
    result.frames = std::move(frames);
    return result;
}

// Starting from an explicit object makes an atlas without frames write {} and not null.
nlohmann::json AtlasPacker::toJson(const PackedAtlas& atlas, const std::string& textureFile) {
    nlohmann::json frames = nlohmann::json::object();
    for (const AtlasFrame& f : atlas.frames)
        frames[f.name] = {
            {"x", f.x}, {"y", f.y}, {"w", f.width}, {"h", f.height}, {"pivot", {f.pivot.x, f.pivot.y}}};
    return {{"texture", textureFile}, {"width", atlas.width}, {"height", atlas.height}, {"frames", frames}};
}

}  // namespace engine
