// blastfield-tool bundle: makes and opens asset bundle files (a zip of resource files, encrypted
// with AES-256-ECB under the asset-bundle key of the settings).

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
    "  unpack  decrypts FILE and writes its files below DIR\n"
    "The key is \"AssetBundleKey\" of the settings: FILE, else the shipped settings next to this\n"
    "tool (../resources/Settings/settings.json) with the player's override. It is never printed.";

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolFailure(tool::kUnreadable, "cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw ToolFailure(tool::kFailed, "cannot write " + path.string());
}

std::string bundleKey(Args& args) {
    std::optional<std::string> file = args.Option("settings");
    fs::path defaults = file ? fs::path(*file)
                             : fs::canonical("/proc/self/exe").parent_path().parent_path() / "resources" /
                                   "Settings" / "settings.json";
    engine::Settings settings =
        file ? engine::Settings::load(defaults, {}) : engine::Settings::loadStandard(defaults);
    std::string key = settings.getString("AssetBundleKey");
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
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        entries[fs::relative(e.path(), dir).generic_string()] = readFile(e.path());
    }
    std::string error;
    std::vector<std::uint8_t> zip = engine::writeZip(entries, error);
    if (zip.empty()) throw ToolFailure(tool::kFailed, "cannot pack " + dir.string() + ": " + error);
    writeFile(out, BaseFramework::RijndaelCryptUtil::Encrypt(zip, std::string_view(key)));
    std::cout << "packed " << entries.size() << " files into " << out.string() << "\n";
    return 0;
}

int unpack(Args& args) {
    fs::path file = args.Take("FILE");
    fs::path dir = args.Take("DIR");
    std::string key = bundleKey(args);
    args.Done();
    std::vector<std::uint8_t> plain;
    try {
        plain = BaseFramework::RijndaelCryptUtil::Decrypt(readFile(file), std::string_view(key));
    } catch (const BaseFramework::CryptError& e) {
        throw ToolFailure(tool::kUnreadable, file.string() + " cannot be decrypted: " + e.what());
    }
    engine::ZipEntries entries;
    std::string error;
    if (!engine::readZip(plain, entries, error))
        throw ToolFailure(tool::kUnreadable, file.string() + ": " + error);
    for (auto& [name, bytes] : entries) {
        fs::path target = dir / fs::path(name);  // names are plain relative paths (readZip checks)
        fs::create_directories(target.parent_path());
        writeFile(target, bytes);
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

const tool::ToolCommand command("bundle", "make and open encrypted asset bundles", kUsage, run);

}  // namespace
