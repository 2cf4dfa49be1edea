#pragma once
// Zip archives in memory (libzip): the container of asset bundles. Reading is bounded: entry
// count, entry size and total size are capped, and entry names must be plain relative paths.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

using ZipEntries = std::map<std::string, std::vector<std::uint8_t>>;

struct ZipLimits {
    std::size_t maxEntries = 10000;
    std::uint64_t maxEntryBytes = 256ull << 20;
    std::uint64_t maxTotalBytes = 1ull << 30;
};

// A zip archive holding the entries (names with '/' separators); empty with `error` on failure.
std::vector<std::uint8_t> writeZip(const ZipEntries& entries, std::string& error);
// The entries of a zip archive; false with `error` for anything unreadable or over the limits.
bool readZip(const std::vector<std::uint8_t>& bytes, ZipEntries& out, std::string& error,
             const ZipLimits& limits = {});
// A relative path of plain names: no leading '/', no "." or ".." part, no backslash or NUL.
bool isSafeEntryName(const std::string& name);

}  // namespace engine
