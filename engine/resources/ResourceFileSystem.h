#pragma once
// The files behind the built-in resources, served through PhysicsFS: one root folder on disk
// (build/<preset>/resources, or the folder the app was given) plus zip archives mounted from
// memory, which asset bundles use. Paths given here are already normalised (ResourcePath);
// PhysicsFS adds its own refusal of ".." and of symbolic links as a second fence.
// Main thread only: PhysicsFS keeps one search path per process.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceFileSystem {
  public:
    // Largest single file read; a bigger one is refused rather than filling memory.
    static constexpr std::uint64_t kMaxFileSize = 256ull * 1024 * 1024;

    // Makes `dir` the resource root, replacing an earlier root folder (mounted archives stay).
    static bool mountRoot(const std::filesystem::path& dir, std::string& error);
    static const std::filesystem::path& root();
    // A zip archive held in memory, seen under `mountPoint` ("" for the top). Archives mounted
    // later are searched first, so a bundle can replace a built-in file.
    static bool mountArchive(const std::string& name, std::vector<std::uint8_t> bytes,
                             std::string_view mountPoint, std::string& error);
    static bool unmountArchive(const std::string& name);
    // Drops the root and every archive (tests, shutdown).
    static void unmountAll();

    static bool isFile(const std::string& path);
    static bool isDirectory(const std::string& path);
    static bool readFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error);
    // The archive a file is served from; "" for the root folder or a missing file.
    static std::string archiveOf(const std::string& path);
    // Paths of the files under `folder`, sorted, optionally descending into sub-folders.
    static std::vector<std::string> listFiles(const std::string& folder, bool recursive);
};

}  // namespace engine
