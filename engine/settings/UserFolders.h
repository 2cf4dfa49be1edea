#pragma once
// Where the player's files live on a desktop: the data folder (preference stores) and the config
// folder (the user's settings override), following the XDG base-directory rules. The environment
// is read through a lookup function so tests can hand in their own.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The process environment; an empty variable counts as unset.
std::optional<std::string> systemEnvironment(const char* name);

// First of: the --data-dir option, $BLASTFIELD_DATA_DIR, the store folder from the settings,
// $XDG_DATA_HOME/blastfield, ~/.local/share/blastfield. Empty when none of them can be had
// (no HOME), which callers treat as "nowhere to store". A relative folder in the settings lies
// inside the platform folder (the last two), never in the current folder.
std::filesystem::path resolveDataFolder(std::string_view commandLineOption, std::string_view settingValue,
                                        const EnvLookup& env = systemEnvironment);

// $XDG_CONFIG_HOME/blastfield, else ~/.config/blastfield; empty without HOME.
std::filesystem::path resolveConfigFolder(const EnvLookup& env = systemEnvironment);

// The value of "--name value" or "--name=value" among the arguments (the last one wins).
std::optional<std::string> findOption(std::span<const char* const> args, std::string_view name);

// Creates the folder and its parents; folders it creates are private to the user.
bool ensureFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace engine
