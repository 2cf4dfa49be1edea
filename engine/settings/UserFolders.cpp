#include "engine/settings/UserFolders.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr const char* kAppFolder = "blastfield";

// XDG says relative values are to be ignored; so are empty ones.
std::optional<std::filesystem::path> absoluteEnv(const EnvLookup& env, const char* name) {
    auto value = env(name);
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

// A leading "~/" stands for the home folder, since a JSON file has no shell to expand it.
std::filesystem::path expandHome(std::string_view value, const EnvLookup& env) {
    if (value != "~" && !value.starts_with("~/")) return std::filesystem::path(value);
    auto home = absoluteEnv(env, "HOME");
    if (!home) return std::filesystem::path(value);
    return value.size() <= 2 ? *home : *home / std::filesystem::path(value.substr(2));
}

}  // namespace

std::optional<std::string> systemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::filesystem::path resolveDataFolder(std::string_view commandLineOption, std::string_view settingValue,
                                        const EnvLookup& env) {
    if (!commandLineOption.empty()) return expandHome(commandLineOption, env);
    if (auto value = env("BLASTFIELD_DATA_DIR"); value && !value->empty()) return expandHome(*value, env);
    std::filesystem::path platform;
    if (auto xdg = absoluteEnv(env, "XDG_DATA_HOME"))
        platform = *xdg / kAppFolder;
    else if (auto home = absoluteEnv(env, "HOME"))
        platform = *home / ".local" / "share" / kAppFolder;
    if (!settingValue.empty()) {
        std::filesystem::path folder = expandHome(settingValue, env);
        if (folder.is_absolute()) return folder;
        // A relative setting would follow whatever folder the game was started from, and the
        // player's progress with it: it is taken inside the platform's data folder instead.
        return platform.empty() ? platform : platform / folder;
    }
    return platform;
}

std::filesystem::path resolveConfigFolder(const EnvLookup& env) {
    if (auto xdg = absoluteEnv(env, "XDG_CONFIG_HOME")) return *xdg / kAppFolder;
    if (auto home = absoluteEnv(env, "HOME")) return *home / ".config" / kAppFolder;
    return {};
}

std::optional<std::string> findOption(std::span<const char* const> args, std::string_view name) {
    std::optional<std::string> found;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i] ? args[i] : "";
        if (arg == name) {
            if (i + 1 < args.size() && args[i + 1]) found = args[++i];
            continue;
        }
        if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=')
            found = std::string(arg.substr(name.size() + 1));
    }
    return found;
}

bool ensureFolder(const std::filesystem::path& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    // Walk up to the first folder that exists, so only the ones made here get private rights.
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!fs::create_directory(*it, ec) && ec) {
            error = "cannot create folder " + it->string() + ": " + ec.message();
            return false;
        }
        fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    if (!fs::is_directory(folder, ec)) {
        error = "not a folder: " + folder.string();
        return false;
    }
    return true;
}

}  // namespace engine
