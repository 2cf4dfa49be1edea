// blastfield-tool bundle: makes and opens asset bundle files (a zip of resource files, encrypted
// with AES-256-ECB under the asset-bundle key of the settings).

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/bundle/ZipArchive.h"
#include "engine/settings/Settings.h"
#include "framework/util/RijndaelCryptUtil.h"
#include "tools/blastfield-tool/ToolCommand.h"

namespace fs = std::filesystem;
using tool::Args;
using tool::ToolFailure;

namespace {

const char* kUsage =
    "usage: blastfield-tool bundle pack DIR OUT [--settings FILE]\n"
    "       blastfield-tool bundle unpack FILE DIR [--settings FILE]\n"
    "  pack    zips every file below DIR (paths relative to DIR) and encrypts the archive\n"
    "  unpack  decrypts FILE, checks every entry, and writes its files below DIR; a damaged bundle\n"
    "          or a symbolic link in DIR on the way of a file leaves DIR unchanged\n"
    "The key is \"AssetBundleKey\" of the settings: FILE, else the shipped settings next to this\n"
    "tool (../resources/Settings/settings.json) with the player's override. It is never printed.";

// Reads the whole file into memory. A file that cannot be opened ends the command as unreadable
// input, while the writers below use kFailed.
std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolFailure(tool::kUnreadable, "cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the file or replaces its content. Only pack uses it, for the OUT file the user named;
// unpacked files go through writeNew.
void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Writing to a stream that failed to open does nothing and leaves it failed, so this one test
    // covers both opening and writing.
    if (!out) throw ToolFailure(tool::kFailed, "cannot write " + path.string());
}

// A new file, never through something already there: O_EXCL refuses any existing name, a
// symlink included.
void writeNew(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        throw ToolFailure(tool::kFailed, "cannot write " + path.string() + ": " + std::strerror(errno));
    size_t done = 0;
    // write may accept fewer bytes than asked for, so the loop goes on from the count already
    // done. An empty file skips the loop and is still created.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal came in before any byte was written; the same piece is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            throw ToolFailure(tool::kFailed, "cannot write " + path.string() + ": " + std::strerror(errno));
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only on close, so its result counts as well.
    if (::close(fd) != 0) throw ToolFailure(tool::kFailed, "cannot write " + path.string());
}

// Every part of every entry's path that already exists below DIR must be a plain folder (or, at
// the end, a plain file to replace): a symlink planted there would send the file elsewhere.
void refuseLinks(const fs::path& dir, const engine::ZipEntries& entries) {
    // For an entry "a/b.txt" this looks at DIR/a, which must be a folder, and then at DIR/a/b.txt,
    // which must be a regular file. It only reads, and it runs before the staging folder is made,
    // so a refusal has nothing to undo.
    for (const auto& [name, bytes] : entries) {
        fs::path at = dir;
        fs::path relative(name);
        for (auto part = relative.begin(); part != relative.end(); ++part) {
            at /= *part;
            std::error_code ec;
            // symlink_status describes the link itself; plain status would follow it and report
            // the target, hiding the link.
            fs::file_status status = fs::symlink_status(at, ec);
            // Once a part does not exist, nothing can exist below it, so the rest of this path
            // needs no look.
            if (ec || !fs::exists(status)) break;
            bool last = std::next(part) == relative.end();
            if (fs::is_symlink(status))
                throw ToolFailure(tool::kFailed, at.string() + " is a symbolic link; nothing was unpacked");
            if (last ? !fs::is_regular_file(status) : !fs::is_directory(status))
                throw ToolFailure(tool::kFailed, at.string() + " is in the way; nothing was unpacked");
        }
    }
}

// The staging folder is a sibling of DIR, as rename cannot cross file systems. For /tmp/out the
// pattern is /tmp/.out.unpack-XXXXXX.
fs::path makeStaging(const fs::path& dir) {
    fs::path parent = fs::absolute(dir).parent_path();
    std::error_code ec;
    fs::create_directories(parent, ec);
    std::string pattern =
        (parent / ("." + fs::absolute(dir).filename().string() + ".unpack-XXXXXX")).string();
    // mkdtemp replaces the six X in the string itself, so pattern holds the real folder name when
    // it is returned.
    if (!::mkdtemp(pattern.data()))
        throw ToolFailure(tool::kFailed,
                          "cannot make a folder beside " + dir.string() + ": " + std::strerror(errno));
    return pattern;
}

// A new DIR is the staging folder renamed; into an existing one each file is renamed over its
// place (rename replaces a name, it never writes through it).
void moveIn(const fs::path& staging, const fs::path& dir, const engine::ZipEntries& entries) {
    std::error_code ec;
    // Asks about the name, not its target: a dangling link counts as something that exists, and
    // the whole-folder rename is not tried.
    if (!fs::exists(fs::symlink_status(dir, ec))) {
        fs::rename(staging, dir);
        return;
    }
    // Files already in DIR that the bundle does not name are kept; those it does name are replaced
    // one by one.
    for (const auto& [name, bytes] : entries) {
        fs::path target = dir / fs::path(name);
        fs::create_directories(target.parent_path());
        fs::rename(staging / fs::path(name), target);
    }
    // All files have been moved out, so only empty folders remain. Failing to remove them does not
    // fail the command.
    fs::remove_all(staging, ec);
}

// Takes the --settings option out of args, so pack and unpack call it before args.Done().
std::string bundleKey(Args& args) {
    std::optional<std::string> file = args.Option("settings");
    // Two parent steps lead from the program file to the folder above its own: X/bin/tool gives
    // X/resources/Settings/settings.json. canonical resolves the /proc link to the real path
    // first.
    fs::path defaults = file ? fs::path(*file)
                             : fs::canonical("/proc/self/exe").parent_path().parent_path() / "resources" /
                                   "Settings" / "settings.json";
    // A file named by the user is loaded on its own; only the default path goes through
    // loadStandard.
    engine::Settings settings =
        file ? engine::Settings::load(defaults, {}) : engine::Settings::loadStandard(defaults);
    std::string key = settings.getString("AssetBundleKey");
    // AES-256 takes a key of 32 bytes, and size() counts bytes, so a character outside ASCII
    // counts more than once.
    if (key.size() != 32)
        throw ToolFailure(tool::kFailed, "the settings hold no 32-character AssetBundleKey");
    return key;
}

int pack(Args& args) {
    fs::path dir = args.Take("DIR");
    fs::path out = args.Take("OUT");
    std::string key = bundleKey(args);
    args.Done();
    if (!fs::is_directory(dir)) throw ToolFailure(tool::kUnreadable, dir.string() + " is not a folder");
    engine::ZipEntries entries;
    // By default the iterator does not descend into linked folders, but is_regular_file follows
    // links, so a link to a file is packed with the target's content. Empty folders leave no
    // entry.
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        // Names are relative and use forward slashes: packing "art" stores art/ui/a.png as
        // "ui/a.png". Unpack joins them to its own DIR.
        entries[fs::relative(e.path(), dir).generic_string()] = readFile(e.path());
    }
    std::string error;
    std::vector<std::uint8_t> zip = engine::writeZip(entries, error);
    // An empty result is the sign of failure; even a zip without files has an end record.
    if (zip.empty()) throw ToolFailure(tool::kFailed, "cannot pack " + dir.string() + ": " + error);
    writeFile(out, BaseFramework::RijndaelCryptUtil::Encrypt(zip, std::string_view(key)));
    std::cout << "packed " << entries.size() << " files into " << out.string() << "\n";
    return 0;
}

// Decrypting, reading the archive and checking DIR for links all happen in memory or by looking
// only. The disk is first written when the staging folder is made, after all three have succeeded.
int unpack(Args& args) {
    fs::path file = args.Take("FILE");
    fs::path dir = args.Take("DIR");
    std::string key = bundleKey(args);
    args.Done();
    std::vector<std::uint8_t> plain;
    try {
        // Only CryptError is translated here; the ToolFailure of an unreadable file passes through
        // with its own message.
        plain = BaseFramework::RijndaelCryptUtil::Decrypt(readFile(file), std::string_view(key));
    } catch (const BaseFramework::CryptError& e) {
        throw ToolFailure(tool::kUnreadable, file.string() + " cannot be decrypted: " + e.what());
    }
    engine::ZipEntries entries;
    std::string error;
    if (!engine::readZip(plain, entries, error))
        throw ToolFailure(tool::kUnreadable, file.string() + ": " + error);
    refuseLinks(dir, entries);
    // Everything is written into a fresh folder beside DIR first; only a complete tree is moved
    // in, so a failure leaves DIR as it was.
    fs::path staging = makeStaging(dir);
    try {
        for (auto& [name, bytes] : entries) {
            fs::path target = staging / fs::path(name);  // names are plain relative paths (readZip checks)
            fs::create_directories(target.parent_path());
            writeNew(target, bytes);
        }
        moveIn(staging, dir, entries);
    } catch (...) {
        // The removal takes an error code so that a failing cleanup cannot replace the exception
        // being handled, which is then thrown on unchanged.
        std::error_code ec;
        fs::remove_all(staging, ec);
        throw;
    }
    std::cout << "unpacked " << entries.size() << " files into " << dir.string() << "\n";
    return 0;
}

int run(Args& args) {
    std::string what = args.Take("pack or unpack");
    if (what == "pack") return pack(args);
    if (what == "unpack") return unpack(args);
    throw ToolFailure(tool::kUsage, "unknown bundle command '" + what + "'");
}

// Built during static initialisation with run as its entry point; nothing else here calls run.
const tool::ToolCommand command("bundle", "make and open encrypted asset bundles", kUsage, run);

}  // namespace
