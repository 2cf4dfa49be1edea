// atlas-pack: packs a folder of PNG pictures into one sprite atlas.
//
//   atlas-pack [--padding N] [--max-size N] INPUT_DIR OUTPUT_BASE
//
// Every *.png directly in INPUT_DIR becomes a frame named after the file (icn08.png -> "icn08").
// An optional INPUT_DIR/pivots.json gives pivots other than the centre: { "icn08": [0.5, 0] }.
// Writes OUTPUT_BASE.png and OUTPUT_BASE.atlas.json, which the game loads as the atlas
// "SpriteAtlas/<name>". The same pictures always give the same files, so atlases are
// regenerated from the single pictures rather than edited:
//   build/debug/bin/atlas-pack tools/atlas-pack/art/MainUIAtlas resources/SpriteAtlas/MainUIAtlas
// The placeholder pictures there come from tools/atlas-pack/art/make_placeholders.py; a ctest
// check fails when a shipped atlas no longer matches its pictures.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/AtlasPacker.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/resources/JsonValues.h"

// The writer is private to this file (static functions), so the engine's copy cannot clash.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: atlas-pack [--padding N] [--max-size N] INPUT_DIR OUTPUT_BASE\n"
    "Packs every *.png of INPUT_DIR into OUTPUT_BASE.png and OUTPUT_BASE.atlas.json.\n"
    "Frames are named after their files; INPUT_DIR/pivots.json may give pivots ({\"name\": [x, y]}).\n"
    "To regenerate an atlas, run it again on the folder of single pictures, e.g.\n"
    "  atlas-pack tools/atlas-pack/art/MainUIAtlas resources/SpriteAtlas/MainUIAtlas\n";

// The result tells only whether the file could be opened. An empty file gives true and an empty
// vector, and what out held before is replaced.
bool readFile(const fs::path& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Takes whole decimal numbers from 0 to 65536. Trailing characters ("12px") are caught by *end,
// and a number too long for a long comes back from strtol as its limit, which the range test
// refuses. On failure out is not touched, so the caller's default survives.
bool parseInt(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 65536) return false;
    out = static_cast<int>(v);
    return true;
}

// Overwrites the centre pivots that main gave the images. It stops at the first bad entry, when
// earlier entries have already been applied, so the images must not be used after a false result;
// main exits then.
bool readPivots(const fs::path& file, std::vector<engine::AtlasImage>& images) {
    std::vector<std::uint8_t> bytes;
    // The file is optional: without it the images keep their pivots and the call succeeds.
    if (!fs::exists(file)) return true;
    nlohmann::json doc;
    if (!readFile(file, bytes)) return false;
    try {
        doc = nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(stderr, "atlas-pack: %s: %s\n", file.string().c_str(), e.what());
        return false;
    }
    if (!doc.is_object()) {
        std::fprintf(stderr, "atlas-pack: %s: expected an object of pivots\n", file.string().c_str());
        return false;
    }
    for (auto& [name, value] : doc.items()) {
        // The key has to equal the file's stem exactly, upper and lower case included. An entry
        // for a picture that was renamed or removed is an error, so stale pivots do not go
        // unnoticed.
        auto it = std::find_if(images.begin(), images.end(), [&](auto& img) { return img.name == name; });
        std::string why;
        glm::vec2 pivot;
        // The name is tested first, so readVec runs only for a known picture. The message below
        // relies on this: why is used only when the picture exists and its value was refused.
        if (it == images.end() || !engine::JsonValues::readVec(value, pivot, why)) {
            std::fprintf(stderr, "atlas-pack: %s: \"%s\": %s\n", file.string().c_str(), name.c_str(),
                         it == images.end() ? "no picture of that name" : why.c_str());
            return false;
        }
        it->pivot = pivot;
    }
    return true;
}

}  // namespace

// Ends with 2 for a wrong command line, 1 when the work fails and 0 on success or --help. Nothing
// is written until all pictures are decoded, the pivots applied and the atlas packed, so an error
// in the input leaves an existing atlas alone.
int main(int argc, char** argv) {
    int padding = 2, maxSide = 4096;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // An option in last place has no value and falls through to the positional arguments: "IN
        // OUT --padding" makes three of them, which the count check answers with the usage text.
        if ((a == "--padding" || a == "--max-size") && i + 1 < argc) {
            if (!parseInt(argv[++i], a == "--padding" ? padding : maxSide)) {
                std::fprintf(stderr, "atlas-pack: %s needs a whole number\n", a.c_str());
                return 2;
            }
            continue;
        }
        positional.push_back(a);
    }
    if (positional.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    fs::path input = positional[0], output = positional[1];
    std::error_code ec;
    // The error_code form gives false for a missing path instead of throwing, so it gets the same
    // message as a path to a plain file.
    if (!fs::is_directory(input, ec)) {
        std::fprintf(stderr, "atlas-pack: %s is not a folder\n", input.string().c_str());
        return 1;
    }
    std::vector<fs::path> files;
    // Looks at the top level only and compares the extension exactly, so "A.PNG" is passed over.
    // As one extension is accepted, two files cannot share a stem and frame names stay unique.
    for (auto& entry : fs::directory_iterator(input))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    // A directory iterator promises no order. Sorting gives the packer the same sequence on each
    // run, which repeatable output depends on.
    std::sort(files.begin(), files.end());

    std::vector<engine::AtlasImage> images;
    for (const fs::path& file : files) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        // When the file cannot be opened, decode is not called and error stays empty; the message
        // below then says "cannot read".
        auto texture = readFile(file, bytes)
                           ? engine::ImageDecoder::decode(bytes, file.stem().string(), error)
                           : nullptr;
        if (!texture) {
            std::fprintf(stderr, "atlas-pack: %s: %s\n", file.string().c_str(),
                         error.empty() ? "cannot read" : error.c_str());
            return 1;
        }
        images.push_back(
            {file.stem().string(), texture->width(), texture->height(), texture->pixels(), {0.5f, 0.5f}});
    }
    if (!readPivots(input / "pivots.json", images)) return 1;

    // The images are moved from here, so nothing below may read them; frames and pixels come from
    // atlas.
    engine::PackedAtlas atlas = engine::AtlasPacker::pack(std::move(images), padding, maxSide);
    if (!atlas.ok()) {
        std::fprintf(stderr, "atlas-pack: %s\n", atlas.error.c_str());
        return 1;
    }
    // The error code is not looked at here: a folder that could not be made shows up as the failed
    // PNG write just below.
    if (output.has_parent_path()) fs::create_directories(output.parent_path(), ec);
    std::string pngFile = output.string() + ".png";
    std::string jsonFile = output.string() + ".atlas.json";
    // Four bytes per pixel and rows without padding: an atlas 256 wide has a stride of 1024 bytes.
    if (!stbi_write_png(pngFile.c_str(), atlas.width, atlas.height, 4, atlas.rgba.data(), atlas.width * 4)) {
        std::fprintf(stderr, "atlas-pack: cannot write %s\n", pngFile.c_str());
        return 1;
    }
    std::ofstream json(jsonFile, std::ios::trunc);
    // The JSON names the picture without its folder ("MainUIAtlas.png"), so the two files can be
    // moved together.
    json << engine::AtlasPacker::toJson(atlas, output.filename().string() + ".png").dump(2) << "\n";
    // One test after the write also covers a file that could not be opened, since a failed stream
    // ignores output.
    if (!json) {
        std::fprintf(stderr, "atlas-pack: cannot write %s\n", jsonFile.c_str());
        return 1;
    }
    std::printf("atlas-pack: %zu frames into %dx%d: %s\n", atlas.frames.size(), atlas.width, atlas.height,
                jsonFile.c_str());
    return 0;
}
