/*
 * Loads built-in resources by type and path and keeps each loaded asset in one process-wide cache.
 * A load normalises the path, looks in the cache, finds a file by trying the type's suffixes,
 * decodes it, and records the result together with its reverse lookup and source archive. Sprites
 * and materials load their textures through the same cache, while an atlas reads its picture
 * privately. Failures are not cached, so a later call tries the disk again. The cache has no lock
 * and hands out type-erased pointers, so the key must tell the types apart.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/ObjMesh.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/resources/MaterialFile.h"
#include "engine/resources/ResourceFileSystem.h"
#include "engine/resources/ResourcePath.h"

namespace engine {
namespace {

using nlohmann::json;

// Order matters, because findFile() takes the first match. The empty suffix comes first so that
// "Notes.txt" is found as written, while "Notes" goes on to try "Notes.txt", then "Notes.bytes",
// then "Notes.json".
constexpr std::array<std::string_view, 4> kTextSuffixes{"", ".txt", ".bytes", ".json"};
constexpr std::array<std::string_view, 1> kPngSuffix{".png"};
constexpr std::array<std::string_view, 1> kAtlasSuffix{".atlas.json"};
// When "Laser.wav" and "Laser.ogg" both exist, "Laser" loads the .wav.
constexpr std::array<std::string_view, 2> kAudioSuffixes{".wav", ".ogg"};
constexpr std::array<std::string_view, 1> kMaterialSuffix{".mat.json"};
constexpr std::array<std::string_view, 1> kMeshSuffix{".obj"};
// Files of other kinds that a text listing must not claim.
constexpr std::array<std::string_view, 8> kTypedSuffixes{
    ".png", ".wav", ".ogg", ".atlas.json", ".mat.json", ".prefab.json", ".asset.json", ".obj"};

// The first three maps describe the same assets and must be changed together. byKey owns: an asset
// stays alive until it is unloaded, its archive is unmounted or the cache is reset. keyOf holds
// bare addresses, so an entry left behind after its asset is freed could later match an unrelated
// object at the same address.
struct Cache {
    std::unordered_map<std::string, std::shared_ptr<void>> byKey;
    std::unordered_map<const void*, std::string> keyOf;
    std::unordered_map<std::string, std::string> archiveOf;  // key -> archive it was read from
    std::uint64_t fileLoads = 0;
    // Atlas frames handed out by reference ("ItemAtlas:7"); not owned, so that unloading the
    // atlas still frees its picture once nobody holds a frame.
    std::unordered_map<const void*, std::pair<std::weak_ptr<void>, std::string>> frameRefs;
};

Cache& cache() {
    static Cache c;
    return c;
}

// The type is part of the key because one path can be loaded as several types: "Icon" may be
// cached both as a texture and as a sprite. It also makes the static_pointer_cast on a cached
// pointer valid, as a key is only ever filled with its own type.
std::string cacheKey(AssetType type, std::string_view path) {
    return std::to_string(static_cast<int>(type)) + "|" + std::string(path);
}

// Returns false with a reason both when the file cannot be read and when it does not parse, so
// callers need no exception handling of their own for the parse.
bool readJson(const std::string& file, json& doc, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!Resources::readFile(file, bytes, error)) return false;
    try {
        doc = json::parse(bytes.begin(), bytes.end());
    } catch (const json::exception& e) {  // parse_error, and out_of_range for numbers past a double
        error = std::string("malformed JSON: ") + e.what();
        return false;
    }
    return true;
}

// Declared ahead because the sprite and material decoders call back into it for their textures,
// and it in turn calls them.
std::shared_ptr<void> loadInternal(AssetType type, const std::string& path, std::string& error);

std::shared_ptr<void> decodeText(const std::string& path, const std::string& file, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!Resources::readFile(file, bytes, error)) return nullptr;
    // The asset is named after the path that was asked for, not the file found: "Docs/Notes"
    // served from "Notes.txt" is named "Notes".
    return std::make_shared<TextAsset>(std::string(ResourcePath::fileName(path)), std::move(bytes));
}

std::shared_ptr<Texture> decodePicture(const std::string& path, const std::string& file, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!Resources::readFile(file, bytes, error)) return nullptr;
    auto texture = ImageDecoder::decode(bytes, std::string(ResourcePath::fileName(path)), error);
    // Nothing reads a loaded picture back, so the GPU's copy is the only one kept.
    if (texture) texture->setReadable(false);
    return texture;
}

// A sprite over a whole picture. The texture comes through the cache, so loading "Icon" as a
// texture and as a sprite reads the file once. The sprite holds its own reference, so unloading
// the texture entry does not take the picture away from it.
std::shared_ptr<void> decodeSprite(const std::string& path, std::string& error) {
    auto texture = std::static_pointer_cast<Texture>(loadInternal(AssetType::Texture, path, error));
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(ResourcePath::fileName(path));
    sprite->texture = texture;
    sprite->textureSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // The rectangle covers the full picture: a 64 by 32 texture gives {0, 0, 64, 32}.
    sprite->rect = {0, 0, sprite->textureSize.x, sprite->textureSize.y};
    return sprite;
}

// Reads the frame description, then the picture it names, and builds the atlas from both. Any
// failure on the way, including a missing picture, fails the whole atlas.
std::shared_ptr<void> decodeAtlas(const std::string& path, const std::string& file, std::string& error) {
    json doc;
    if (!readJson(file, doc, error)) return nullptr;
    std::string name(ResourcePath::fileName(path));
    std::string picture = SpriteAtlas::textureFile(doc);
    // Without a texture entry the picture is expected beside the atlas under its name: "UI/Main"
    // uses "UI/Main.png".
    if (picture.empty()) picture = name + ".png";
    std::string picturePath;
    if (!ResourcePath::endsWith(picture, ".png")) {
        error = "/texture: the picture must be a .png file";
        return nullptr;
    }
    // The picture's name is relative to the atlas's folder. For "UI/Atlases/Main",
    // "../Shared/a.png" becomes "UI/Shared/a.png"; enough ".." segments to leave the resource root
    // are refused here.
    auto normalized = ResourcePath::normalize(ResourcePath::join(ResourcePath::folder(path), picture));
    if (!normalized.ok()) {
        error = "/texture: " + normalized.error;
        return nullptr;
    }
    // The picture belongs to the atlas alone, so unloading the atlas frees it.
    std::string why;
    // Calls the decoder directly instead of loadInternal(), which would store the picture under a
    // texture key and keep it alive after the atlas is gone. The path already ends in ".png", so
    // it serves as the file name too.
    auto texture = decodePicture(normalized.path, normalized.path, why);
    if (!texture) {
        error = "picture " + normalized.path + ": " + why;
        return nullptr;
    }
    auto atlas = SpriteAtlas::fromJson(name, doc, texture, error);
    return atlas;
}

// The clip keeps the file's bytes as they are; parsing here only finds the length and rejects
// damaged files.
std::shared_ptr<void> decodeClip(const std::string& path, const std::string& file, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!Resources::readFile(file, bytes, error)) return nullptr;
    // Stays at -1 for a file with neither ending.
    double length = -1;
    if (ResourcePath::endsWith(file, ".wav")) {
        WavInfo info;
        if (!AudioClip::parseWav(bytes, info, error)) return nullptr;
        length = info.lengthSeconds;
    } else if (ResourcePath::endsWith(file, ".ogg")) {
        if (!AudioClip::parseOggLength(bytes, length, error)) return nullptr;
    }
    // The bytes are moved into the clip, so this has to come after the parsing that reads them.
    return std::make_shared<AudioClip>(std::string(ResourcePath::fileName(path)), std::move(bytes), length);
}

std::shared_ptr<void> decodeMaterial(const std::string& file, std::string& error) {
    json doc;
    if (!readJson(file, doc, error)) return nullptr;
    // Texture paths in a material count from the resource root, not from the material's folder.
    // They go through the cache, so materials that name the same picture share one texture.
    auto loadTexture = [](const std::string& texturePath, std::string& why) -> std::shared_ptr<Texture> {
        auto normalized = ResourcePath::normalize(texturePath);
        if (!normalized.ok()) {
            why = normalized.error;
            return nullptr;
        }
        return std::static_pointer_cast<Texture>(loadInternal(AssetType::Texture, normalized.path, why));
    };
    return MaterialFile::fromJson(doc, loadTexture, error);
}

std::shared_ptr<void> decodeMesh(const std::string& path, const std::string& file, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!Resources::readFile(file, bytes, error)) return nullptr;
    // Only a view into the bytes, which must therefore outlive the parseObj() call.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ObjParseResult parsed = parseObj(text, path);
    if (!parsed.mesh) error = parsed.error;
    // As with pictures: the GPU's copy is the one kept.
    if (parsed.mesh) parsed.mesh->setReadable(false);
    return parsed.mesh;
}

// Loads through the cache without logging; `path` is normalised.
std::shared_ptr<void> loadInternal(AssetType type, const std::string& path, std::string& error) {
    Cache& c = cache();
    std::string key = cacheKey(type, path);
    // The iterator is not kept past this line: decoding can load further assets into the same map,
    // and a rehash would invalidate it.
    if (auto it = c.byKey.find(key); it != c.byKey.end()) return it->second;
    // An empty path names the root; without this check the suffixes alone would be tried as file
    // names, such as ".png".
    if (path.empty()) {
        error = "empty path";
        return nullptr;
    }
    std::shared_ptr<void> asset;
    // A sprite has no file of its own, so it skips the file lookup, and its error is the one from
    // the texture load, passed on unchanged.
    if (type == AssetType::Sprite) {
        asset = decodeSprite(path, error);
    } else {
        std::string file = Resources::findFile(path, Resources::suffixes(type));
        if (file.empty()) {
            // logFailure() compares this exact text to choose the log level, so the two must
            // change together.
            error = "not found";
            return nullptr;
        }
        std::string why;
        switch (type) {
            case AssetType::Text:
                asset = decodeText(path, file, why);
                break;
            case AssetType::Texture:
                asset = decodePicture(path, file, why);
                break;
            case AssetType::SpriteAtlas:
                asset = decodeAtlas(path, file, why);
                break;
            case AssetType::AudioClip:
                asset = decodeClip(path, file, why);
                break;
            case AssetType::Material:
                asset = decodeMaterial(file, why);
                break;
            case AssetType::Mesh:
                asset = decodeMesh(path, file, why);
                break;
            case AssetType::Sprite:
                break;
        }
        // Puts the file in front of the reason, so the message shows which suffix was matched.
        if (!asset) error = file + ": " + why;
        if (asset)
            if (std::string archive = ResourceFileSystem::archiveOf(file); !archive.empty())
                c.archiveOf[key] = archive;
    }
    if (!asset) return nullptr;
    // The key is copied here before the next line moves it away; swapping the two would store an
    // emptied key.
    c.keyOf[asset.get()] = key;
    c.byKey.emplace(std::move(key), asset);
    return asset;
}

// With `out` given, the reason goes to the caller and nothing is logged; otherwise one log line is
// written.
void logFailure(AssetType type, std::string_view path, const std::string& error, std::string* out = nullptr) {
    if (out) {
        *out = error;
        return;
    }
    std::string line = "[Resources] cannot load " + std::string(Resources::typeName(type)) + " \"" +
                       std::string(path) + "\": " + error;
    // A plain missing file is a warning, everything else an error. The text must match exactly, so
    // a reason with a prefix, such as "atlas SpriteAtlas/ItemAtlas: not found", is logged as an
    // error.
    if (error == "not found")
        log::warning(line);
    else
        log::error(line);
}

// "ItemAtlas:7" or "UI/Atlases/Main:btn13": a frame of an atlas; a bare atlas name lives under
// "SpriteAtlas/".
std::shared_ptr<void> loadAtlasFrame(std::string_view reference, std::string* out) {
    // The caller has checked that a colon is present. "ItemAtlas:7" splits into "ItemAtlas" and
    // "7", and the atlas path becomes "SpriteAtlas/ItemAtlas". With several colons the last one
    // splits, and normalize() then refuses the one left in the atlas path.
    size_t colon = reference.rfind(':');
    std::string atlasPath(reference.substr(0, colon));
    std::string frame(reference.substr(colon + 1));
    if (atlasPath.find('/') == std::string::npos) atlasPath = "SpriteAtlas/" + atlasPath;
    auto normalized = ResourcePath::normalize(atlasPath);
    if (!normalized.ok()) {
        logFailure(AssetType::Sprite, reference, normalized.error, out);
        return nullptr;
    }
    std::string error;
    auto atlas =
        std::static_pointer_cast<SpriteAtlas>(loadInternal(AssetType::SpriteAtlas, normalized.path, error));
    if (!atlas) {
        logFailure(AssetType::Sprite, reference, "atlas " + normalized.path + ": " + error, out);
        return nullptr;
    }
    auto sprite = atlas->getSprite(frame);
    if (!sprite) {
        logFailure(AssetType::Sprite, reference, "the atlas has no frame \"" + frame + "\"", out);
        return nullptr;
    }
    // Remembers where the frame came from so that pathOf() can answer for it. Entries of freed
    // frames are swept on each call, which keeps the map from growing without end.
    auto& refs = cache().frameRefs;
    std::erase_if(refs, [](const auto& entry) { return entry.second.first.expired(); });
    refs[sprite.get()] = {sprite, normalized.path + ":" + frame};
    return sprite;
}

}  // namespace

// Changes only where files are looked up. Assets already in the cache stay there and are still
// returned until they are unloaded.
bool Resources::setRoot(const std::filesystem::path& dir) {
    std::string error;
    if (ResourceFileSystem::mountRoot(dir, error)) return true;
    log::error("[Resources] " + error);
    return false;
}

// Looks beside the executable first, then one folder up. For "build/debug/bin/game" that is
// "build/debug/bin/resources" if it exists, else "build/debug/resources", which is returned
// without a check. The error code overload keeps a failing lookup from throwing.
std::filesystem::path Resources::defaultRoot(const std::filesystem::path& executable) {
    std::error_code ec;
    std::filesystem::path folder = executable.parent_path();
    if (std::filesystem::is_directory(folder / "resources", ec)) return folder / "resources";
    return folder.parent_path() / "resources";
}

bool Resources::mountArchive(const std::string& name, std::vector<std::uint8_t> bytes,
                             std::string_view mountPoint) {
    std::string point;
    // An empty mount point leaves `point` empty, meaning the top. normalize() logs its own
    // refusal, so there is nothing to add here.
    if (!mountPoint.empty() && !normalize(mountPoint, point)) return false;
    std::string error;
    if (ResourceFileSystem::mountArchive(name, std::move(bytes), point, error)) return true;
    log::error("[Resources] " + error);
    return false;
}

bool Resources::unmountArchive(const std::string& name) {
    if (!ResourceFileSystem::unmountArchive(name)) return false;
    // What came from the archive is no longer there to reload; holders keep their copies.
    Cache& c = cache();
    for (auto it = c.archiveOf.begin(); it != c.archiveOf.end();) {
        if (it->second != name) {
            ++it;
            continue;
        }
        // The asset's address is needed to clear keyOf, so that entry goes before the byKey entry
        // that holds the pointer. The archiveOf entry goes last because its key drives both
        // lookups.
        if (auto asset = c.byKey.find(it->first); asset != c.byKey.end()) {
            c.keyOf.erase(asset->second.get());
            c.byKey.erase(asset);
        }
        it = c.archiveOf.erase(it);
    }
    return true;
}

// Forgets all cached assets and unmounts everything. Assets still held elsewhere live on, but
// pathOf() no longer knows them. The file load counter keeps its value.
void Resources::reset() {
    Cache& c = cache();
    c.byKey.clear();
    c.keyOf.clear();
    c.archiveOf.clear();
    c.frameRefs.clear();
    ResourceFileSystem::unmountAll();
}

// A colon marks an atlas frame, but only for sprites. This test must precede normalize(), which
// refuses any path with a colon.
std::shared_ptr<void> Resources::loadErased(AssetType type, std::string_view path, std::string* out) {
    if (type == AssetType::Sprite && path.find(':') != std::string_view::npos)
        return loadAtlasFrame(path, out);
    auto normalized = ResourcePath::normalize(path);
    if (!normalized.ok()) {
        if (out)
            *out = normalized.error;
        else
            log::error("[Resources] " + normalized.error);
        return nullptr;
    }
    std::string error;
    auto asset = loadInternal(type, normalized.path, error);
    if (!asset) logFailure(type, normalized.path, error, out);
    return asset;
}

// Loads a ".asset.json" file and lets the caller's parser turn it into an object. It shares the
// cache with the typed loads, but always logs its failures.
std::shared_ptr<void> Resources::loadDataErased(const std::type_info& type, std::string_view raw,
                                                const DataParser& parse) {
    std::string path;
    if (!normalize(raw, path)) return nullptr;
    Cache& c = cache();
    // The C++ type is in the key, so one file parsed as two types gives two separate assets. The
    // "data:" prefix keeps these keys apart from the typed ones, which start with a number.
    std::string key = std::string("data:") + type.name() + "|" + path;
    if (auto it = c.byKey.find(key); it != c.byKey.end()) return it->second;
    std::string line = "[Resources] cannot load data asset \"" + path + "\": ";
    static constexpr std::array<std::string_view, 1> kDataSuffix{".asset.json"};
    std::string file = findFile(path, kDataSuffix);
    if (file.empty()) {
        log::warning(line + "not found");
        return nullptr;
    }
    json doc;
    std::string error;
    std::shared_ptr<void> asset;
    if (readJson(file, doc, error)) asset = parse(doc, error);
    if (!asset) {
        // A parser may return null without giving a reason, so the line supplies one.
        log::error(line + file + ": " + (error.empty() ? "the type refused it" : error));
        return nullptr;
    }
    if (std::string archive = ResourceFileSystem::archiveOf(file); !archive.empty())
        c.archiveOf[key] = archive;
    c.keyOf[asset.get()] = key;
    c.byKey.emplace(std::move(key), asset);
    return asset;
}

// Looks only in the cache and never loads. An atlas frame reference gives false, since its colon
// is refused; ask for the atlas itself instead.
bool Resources::isLoadedErased(AssetType type, std::string_view path) {
    auto normalized = ResourcePath::normalize(path);
    return normalized.ok() && cache().byKey.count(cacheKey(type, normalized.path)) > 0;
}

bool Resources::unloadErased(AssetType type, std::string_view path) {
    auto normalized = ResourcePath::normalize(path);
    if (!normalized.ok()) return false;
    Cache& c = cache();
    auto it = c.byKey.find(cacheKey(type, normalized.path));
    if (it == c.byKey.end()) return false;
    // The asset pointer and the key are both read through `it`, so the byKey entry must be the
    // last to go.
    c.keyOf.erase(it->second.get());
    c.archiveOf.erase(it->first);
    c.byKey.erase(it);
    return true;
}

// Finds the entry by address, so it also works for data assets, which unloadErased() cannot name.
// False means the cache does not hold this asset, as for null or an atlas frame.
bool Resources::unload(const std::shared_ptr<const void>& asset) {
    if (!asset) return false;
    Cache& c = cache();
    auto it = c.keyOf.find(asset.get());
    if (it == c.keyOf.end()) return false;
    // The key string lives in the keyOf entry, so that entry is erased only after both other maps
    // have used it.
    c.byKey.erase(it->second);
    c.archiveOf.erase(it->second);
    c.keyOf.erase(it);
    return true;
}

std::string Resources::pathOf(const void* asset) {
    Cache& c = cache();
    auto it = c.keyOf.find(asset);
    if (it == c.keyOf.end()) {
        auto frame = c.frameRefs.find(asset);
        if (frame == c.frameRefs.end()) return {};
        // The address may have been reused since the frame was freed. Locking the weak pointer
        // proves that the remembered frame is still alive and is this very object; otherwise the
        // answer is empty.
        auto alive = frame->second.first.lock();
        return alive.get() == asset ? frame->second.second : std::string{};
    }
    // Cuts off the type in front of the first bar, which leaves the normalised path without a
    // suffix.
    return it->second.substr(it->second.find('|') + 1);
}

std::uint64_t Resources::fileLoads() {
    return cache().fileLoads;
}

// On refusal the reason is logged and `out` is left as it was.
bool Resources::normalize(std::string_view path, std::string& out) {
    auto normalized = ResourcePath::normalize(path);
    if (!normalized.ok()) {
        log::error("[Resources] " + normalized.error);
        return false;
    }
    out = std::move(normalized.path);
    return true;
}

// Returns the first existing file in suffix order, or an empty string when none exists.
std::string Resources::findFile(const std::string& path, std::span<const std::string_view> suffixes) {
    for (std::string_view suffix : suffixes) {
        std::string file = path + std::string(suffix);
        if (ResourceFileSystem::isFile(file)) return file;
    }
    return {};
}

// Lists what could be loaded as the given type, without reading any file's contents. The set sorts
// the paths and merges duplicates: "Laser.wav" and "Laser.ogg" give a single "Laser".
std::vector<std::string> Resources::assetPaths(AssetType type, std::string_view folder) {
    std::string base;
    if (!normalize(folder, base)) return {};
    std::set<std::string> paths;
    for (const std::string& file : ResourceFileSystem::listFiles(base, true)) {
        if (type == AssetType::Text) {
            bool typed = std::any_of(kTypedSuffixes.begin(), kTypedSuffixes.end(),
                                     [&](std::string_view s) { return ResourcePath::endsWith(file, s); });
            if (typed) continue;
            // A file with an unknown ending keeps its full name, which the empty text suffix can
            // load again. A known ending is cut once from the original name: "a.json.txt" becomes
            // "a.json".
            std::string path = file;
            for (std::string_view s : kTextSuffixes)
                if (!s.empty() && ResourcePath::endsWith(file, s))
                    path = file.substr(0, file.size() - s.size());
            paths.insert(path);
            continue;
        }
        // Sprites have no files of their own, so their listing is made from the pictures.
        for (std::string_view s : suffixes(type == AssetType::Sprite ? AssetType::Texture : type))
            if (ResourcePath::endsWith(file, s)) {
                // "Icon.png" can be a picture of its own or the picture of "Icon.atlas.json".
                std::string path = file.substr(0, file.size() - s.size());
                if (type == AssetType::Texture && ResourceFileSystem::isFile(path + ".atlas.json")) break;
                paths.insert(path);
                break;
            }
    }
    return {paths.begin(), paths.end()};
}

// The spans point at constants that live as long as the program, so callers may keep them.
std::span<const std::string_view> Resources::suffixes(AssetType type) {
    switch (type) {
        case AssetType::Text:
            return kTextSuffixes;
        case AssetType::Texture:
        case AssetType::Sprite:
            return kPngSuffix;
        case AssetType::SpriteAtlas:
            return kAtlasSuffix;
        case AssetType::AudioClip:
            return kAudioSuffixes;
        case AssetType::Material:
            return kMaterialSuffix;
        case AssetType::Mesh:
            return kMeshSuffix;
    }
    return {};
}

std::string_view Resources::typeName(AssetType type) {
    switch (type) {
        case AssetType::Text:
            return "text";
        case AssetType::Texture:
            return "texture";
        case AssetType::Sprite:
            return "sprite";
        case AssetType::SpriteAtlas:
            return "sprite atlas";
        case AssetType::AudioClip:
            return "audio clip";
        case AssetType::Material:
            return "material";
        case AssetType::Mesh:
            return "mesh";
    }
    return "asset";
}

// The decoders all read through here, so the counter shows real reads: a load answered from the
// cache leaves it unchanged, and so does a failed read.
bool Resources::readFile(const std::string& file, std::vector<std::uint8_t>& out, std::string& error) {
    if (!ResourceFileSystem::readFile(file, out, error)) return false;
    ++cache().fileLoads;
    return true;
}

}  // namespace engine
