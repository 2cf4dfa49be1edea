// Feeds arbitrary bytes to the settings reader as the player's file, over a fixed shipped file.
// Whatever the player's file holds, the getters agree with each other: a value found answers
// whatever the default, a default comes back only when nothing was found, and a shipped key never
// goes missing.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/settings/Settings.h"

namespace {

std::filesystem::path folder;
std::filesystem::path shipped;
std::filesystem::path player;

void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    folder =
        std::filesystem::temp_directory_path() / ("blastfield-fuzz-settings-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    shipped = folder / "defaults.json";
    player = folder / "settings.json";
    const std::string defaults =
        R"({"AttributionDevKey":"dev-key","AssetBundleKey":"bundle-key","WEB_TIME_URL":"http://127.0.0.1:8080/",)"
        R"("DataDir":"","Count":7,"Ratio":0.5,"Enabled":true})";
    writeFile(shipped, reinterpret_cast<const std::uint8_t*>(defaults.data()), defaults.size());
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeFile(player, data, size);
    engine::Settings settings = engine::Settings::load(shipped, player);
    for (const char* key : {"AttributionDevKey", "AssetBundleKey", "WEB_TIME_URL", "DataDir", "Count",
                            "Ratio", "Enabled", "", "Missing"}) {
        // Either a stored value answers both calls, or each call gets its own default back.
        bool has = settings.has(key);
        std::string s1 = settings.getString(key, "a"), s2 = settings.getString(key, "b");
        if (s1 != s2 && (s1 != "a" || s2 != "b")) std::abort();
        std::int64_t i1 = settings.getInt(key, -1), i2 = settings.getInt(key, -2);
        if (i1 != i2 && (i1 != -1 || i2 != -2)) std::abort();
        double d1 = settings.getDouble(key, -1.5), d2 = settings.getDouble(key, -2.5);
        if (d1 != d2 && (d1 != -1.5 || d2 != -2.5)) std::abort();
        bool b1 = settings.getBool(key, true), b2 = settings.getBool(key, false);
        bool anyValue = s1 == s2 || i1 == i2 || d1 == d2 || b1 == b2;
        if (anyValue && !has) std::abort();
    }
    // A shipped key never goes missing, whatever the player's file holds (a null keeps it).
    if (!settings.has("WEB_TIME_URL")) std::abort();
    return 0;
}
