/*
 * Joins one folder and any number of in-memory zip archives into a single tree read through
 * PhysicsFS. The mount calls start the library on first use; before that, the lookups report
 * nothing found and readFile fails. All state sits in one process-wide MountState that owns the
 * archives' bytes, while PhysicsFS holds streams that merely point at them, so an archive is
 * unmounted before its bytes are freed. Archives are searched before the folder, so a file in one
 * hides the folder's file of the same path.
 */
#include "engine/resources/ResourceFileSystem.h"

#include <physfs.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace engine {
namespace {

// An empty rootMounted means no folder is mounted. The archives are keyed by the caller's name,
// without the ".zip" that PhysicsFS sees.
struct MountState {
    bool initialised = false;
    std::filesystem::path root;
    std::string rootMounted;  // the native path handed to PhysicsFS
    // PhysicsFS reads archives in place, so their bytes live here until they are unmounted.
    std::map<std::string, std::unique_ptr<std::vector<std::uint8_t>>> archives;
};

// Built on the first call, so its use does not depend on the order in which static objects are
// initialised.
MountState& state() {
    static MountState s;
    return s;
}

// Reading the code also resets it in PhysicsFS, so call this once per failure and before other
// PhysicsFS calls that could replace it.
std::string lastError() {
    const char* msg = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return msg ? msg : "unknown file system error";
}

bool ensureInit(std::string& error) {
    MountState& s = state();
    if (s.initialised) return true;
    // PHYSFS_init fails when the library is already running, hence the question first.
    if (!PHYSFS_isInit() && !PHYSFS_init(nullptr)) {
        error = "cannot start PhysicsFS: " + lastError();
        return false;
    }
    s.initialised = true;
    return true;
}

// A zip ends with its central directory record ("PK\5\6", up to 64 KiB of comment after it).
// Checked before PhysicsFS sees the bytes: its memory mount leaks when it refuses an archive.
bool looksLikeZip(const std::vector<std::uint8_t>& bytes) {
    constexpr size_t kRecord = 22, kMaxComment = 65535;
    if (bytes.size() < kRecord) return false;
    size_t last = bytes.size() - kRecord;
    size_t first = last > kMaxComment ? last - kMaxComment : 0;
    // Goes backwards from the last offset where the 22-byte record fits: for 100 bytes that is 78
    // down to 0. The comparison happens before the decrement, so first itself is still tested,
    // even when it is 0.
    for (size_t i = last + 1; i-- > first;)
        if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == 5 && bytes[i + 3] == 6) return true;
    return false;
}

// A read-only PhysicsFS stream over bytes that MountState owns. PhysicsFS 3.0's own memory
// streams are never freed on unmount, so archives are mounted through this one instead; each
// duplicate has its own position and nothing but itself to free.
struct MemoryStream {
    const std::vector<std::uint8_t>* bytes;
    PHYSFS_uint64 position = 0;
};

// Declared ahead because streamDuplicate calls it, while its body needs streamDuplicate's address.
PHYSFS_Io* makeStream(const std::vector<std::uint8_t>* bytes, PHYSFS_uint64 position);

PHYSFS_sint64 streamRead(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length) {
    auto* s = static_cast<MemoryStream*>(io->opaque);
    // Cannot go below zero, as streamSeek refuses offsets past the end and each read is cut to
    // what is left. With 10 bytes and position 8, a request for 4 returns 2, and the next one
    // returns 0 for the end.
    PHYSFS_uint64 left = s->bytes->size() - s->position;
    PHYSFS_uint64 n = std::min(length, left);
    if (n) std::memcpy(buffer, s->bytes->data() + s->position, static_cast<size_t>(n));
    s->position += n;
    return static_cast<PHYSFS_sint64>(n);
}
PHYSFS_sint64 streamWrite(PHYSFS_Io*, const void*, PHYSFS_uint64) {
    PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
    return -1;
}
int streamSeek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
    auto* s = static_cast<MemoryStream*>(io->opaque);
    // An offset equal to the size is allowed and places the stream at its end. A return of 0 means
    // failure to PhysicsFS.
    if (offset > s->bytes->size()) {
        PHYSFS_setErrorCode(PHYSFS_ERR_PAST_EOF);
        return 0;
    }
    s->position = offset;
    return 1;
}
PHYSFS_sint64 streamTell(PHYSFS_Io* io) {
    return static_cast<PHYSFS_sint64>(static_cast<MemoryStream*>(io->opaque)->position);
}
PHYSFS_sint64 streamLength(PHYSFS_Io* io) {
    return static_cast<PHYSFS_sint64>(static_cast<MemoryStream*>(io->opaque)->bytes->size());
}
// The copy shares the bytes but starts at 0 with a position of its own, so files open at the same
// time do not disturb each other.
PHYSFS_Io* streamDuplicate(PHYSFS_Io* io) {
    return makeStream(static_cast<MemoryStream*>(io->opaque)->bytes, 0);
}
int streamFlush(PHYSFS_Io*) {
    return 1;
}
// Leaves the bytes alone: they belong to MountState, and other duplicates may still be reading
// them.
void streamDestroy(PHYSFS_Io* io) {
    delete static_cast<MemoryStream*>(io->opaque);
    delete io;
}

PHYSFS_Io* makeStream(const std::vector<std::uint8_t>* bytes, PHYSFS_uint64 position) {
    auto* io = new PHYSFS_Io{};
    io->version = 0;
    io->opaque = new MemoryStream{bytes, position};
    io->read = streamRead;
    io->write = streamWrite;
    io->seek = streamSeek;
    io->tell = streamTell;
    io->length = streamLength;
    io->duplicate = streamDuplicate;
    io->flush = streamFlush;
    io->destroy = streamDestroy;
    return io;
}

// PhysicsFS wants "/" for the top of the tree.
std::string physPath(const std::string& path) {
    return path.empty() ? "/" : path;
}

// Adds paths relative to the top of the tree, without a leading slash: "a.png" at the top,
// "ui/a.png" below it. A folder that cannot be listed adds nothing, and entries that are neither
// regular files nor folders are left out.
void collect(const std::string& folder, bool recursive, std::vector<std::string>& out) {
    char** names = PHYSFS_enumerateFiles(physPath(folder).c_str());
    if (!names) return;
    for (char** n = names; *n; ++n) {
        std::string child = folder.empty() ? std::string(*n) : folder + "/" + *n;
        PHYSFS_Stat st;
        if (!PHYSFS_stat(child.c_str(), &st)) continue;
        if (st.filetype == PHYSFS_FILETYPE_REGULAR)
            out.push_back(child);
        else if (st.filetype == PHYSFS_FILETYPE_DIRECTORY && recursive)
            collect(child, recursive, out);
    }
    PHYSFS_freeList(names);
}

}  // namespace

bool ResourceFileSystem::mountRoot(const std::filesystem::path& dir, std::string& error) {
    if (!ensureInit(error)) return false;
    MountState& s = state();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "resource root " + dir.string() + " is not a folder";
        return false;
    }
    // Made absolute so that a later change of working directory has no effect. The same string is
    // kept, as PHYSFS_unmount finds a mount by the name it was given.
    std::string native = std::filesystem::absolute(dir, ec).lexically_normal().string();
    // The old root goes before the new one is mounted, so a failed mount leaves no root at all; a
    // path that is not a folder has returned earlier and keeps the old one.
    if (!s.rootMounted.empty()) PHYSFS_unmount(s.rootMounted.c_str());
    s.rootMounted.clear();
    s.root.clear();
    // Appended: archives mounted before or after stay in front of the folder.
    if (!PHYSFS_mount(native.c_str(), "/", 1)) {
        error = "cannot mount resource root " + native + ": " + lastError();
        return false;
    }
    s.rootMounted = native;
    s.root = native;
    return true;
}

const std::filesystem::path& ResourceFileSystem::root() {
    return state().root;
}

bool ResourceFileSystem::mountArchive(const std::string& name, std::vector<std::uint8_t> bytes,
                                      std::string_view mountPoint, std::string& error) {
    if (!ensureInit(error)) return false;
    MountState& s = state();
    // The name is the map key and, with ".zip", the handle for unmounting, so it has to be unique.
    if (name.empty() || s.archives.count(name)) {
        error = "archive name \"" + name + "\" is empty or already mounted";
        return false;
    }
    if (!looksLikeZip(bytes)) {
        error = "cannot mount archive \"" + name + "\": not a zip archive";
        return false;
    }
    // PhysicsFS picks the archiver by the name's extension.
    std::string archiveName = name + ".zip";
    // The bytes go to the heap before the stream is made, because the stream keeps the vector's
    // address. That address stays the same when the unique_ptr later moves into the map.
    auto data = std::make_unique<std::vector<std::uint8_t>>(std::move(bytes));
    std::string point = mountPoint.empty() ? "/" : std::string(mountPoint);
    PHYSFS_Io* stream = makeStream(data.get(), 0);
    // The final 0 puts the archive at the front of the search path, so of two archives with the
    // same file the one mounted last wins.
    if (!PHYSFS_mountIo(stream, archiveName.c_str(), point.c_str(), 0)) {
        error = "cannot mount archive \"" + name + "\": " + lastError();
        streamDestroy(stream);  // a refused stream stays the caller's
        return false;
    }
    s.archives[name] = std::move(data);
    return true;
}

bool ResourceFileSystem::unmountArchive(const std::string& name) {
    MountState& s = state();
    auto it = s.archives.find(name);
    if (it == s.archives.end()) return false;
    // Comes before the erase, which frees the bytes PhysicsFS reads from. The suffix must match
    // the one added in mountArchive.
    PHYSFS_unmount((name + ".zip").c_str());
    s.archives.erase(it);
    return true;
}

// PhysicsFS itself stays started, so new mounts can follow directly.
void ResourceFileSystem::unmountAll() {
    MountState& s = state();
    if (!s.initialised) return;
    for (auto& [name, data] : s.archives) PHYSFS_unmount((name + ".zip").c_str());
    s.archives.clear();
    if (!s.rootMounted.empty()) PHYSFS_unmount(s.rootMounted.c_str());
    s.rootMounted.clear();
    s.root.clear();
}

bool ResourceFileSystem::isFile(const std::string& path) {
    // An empty path would mean the top of the tree, which is a folder.
    if (!state().initialised || path.empty()) return false;
    PHYSFS_Stat st;
    return PHYSFS_stat(path.c_str(), &st) && st.filetype == PHYSFS_FILETYPE_REGULAR;
}

bool ResourceFileSystem::isDirectory(const std::string& path) {
    if (!state().initialised) return false;
    PHYSFS_Stat st;
    return PHYSFS_stat(physPath(path).c_str(), &st) && st.filetype == PHYSFS_FILETYPE_DIRECTORY;
}

bool ResourceFileSystem::readFile(const std::string& path, std::vector<std::uint8_t>& out,
                                  std::string& error) {
    if (!state().initialised) {
        error = "no resource root is mounted";
        return false;
    }
    PHYSFS_File* file = PHYSFS_openRead(path.c_str());
    if (!file) {
        error = "cannot open: " + lastError();
        return false;
    }
    PHYSFS_sint64 length = PHYSFS_fileLength(file);
    // A negative length means PhysicsFS cannot tell the size; it is tested first because the cast
    // would turn it into a huge number. Both refusals come before out is resized.
    if (length < 0 || static_cast<std::uint64_t>(length) > kMaxFileSize) {
        PHYSFS_close(file);
        error = length < 0 ? "unknown file size"
                           : "file is larger than the " + std::to_string(kMaxFileSize) + " byte limit";
        return false;
    }
    out.resize(static_cast<size_t>(length));
    // An empty file skips the read and succeeds with an empty out.
    PHYSFS_sint64 got = length ? PHYSFS_readBytes(file, out.data(), static_cast<PHYSFS_uint64>(length)) : 0;
    PHYSFS_close(file);
    // By now out has its full size but may be only partly filled, so its content means nothing
    // after a false.
    if (got != length) {
        error = "short read: " + lastError();
        return false;
    }
    return true;
}

std::string ResourceFileSystem::archiveOf(const std::string& path) {
    if (!state().initialised) return {};
    // Yields the name of the mount that supplies the file: "pack.zip" for an archive mounted as
    // "pack". Any other source, such as the root folder, ends in an empty string.
    const char* dir = PHYSFS_getRealDir(path.c_str());
    if (!dir) return {};
    std::string source = dir;
    for (auto& [name, data] : state().archives)
        if (source == name + ".zip") return name;
    return {};
}

std::vector<std::string> ResourceFileSystem::listFiles(const std::string& folder, bool recursive) {
    std::vector<std::string> out;
    if (!state().initialised) return out;
    collect(folder, recursive, out);
    // Sorts the full paths together, so the order does not depend on how the folders were walked.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
