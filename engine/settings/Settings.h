#pragma once
// The game's settings: one flat JSON object of named values. The shipped defaults come from a
// file among the built-in resources (its path is given by the app); the player's own file
// ($XDG_CONFIG_HOME/blastfield/settings.json, else ~/.config/blastfield/settings.json) may
// override any of them, key by key. A null in the player's file keeps the shipped value.
//
// Getters are typed and take a default. A value of the wrong type is passed over: the shipped
// value is used if it has the right type, else the caller's default. A file that is missing is
// quiet (the player's file is optional); a malformed one logs one line naming its path and is
// ignored as a whole. Values are never written to the log: some of them are keys.
//
// Keys the shipped file holds: "AttributionDevKey", "AssetBundleKey", "WEB_TIME_URL" and
// "DataDir" (the store folder; empty for the platform default).

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/settings/UserFolders.h"

namespace engine {

class Settings {
  public:
    static constexpr std::string_view kFileName = "settings.json";
    static constexpr std::string_view kDataDirKey = "DataDir";

    Settings() = default;  // no values: every getter gives its default

    static Settings load(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile);
    // The player's file is looked up in the config folder (see UserFolders.h).
    static Settings loadStandard(const std::filesystem::path& defaultsFile,
                                 const EnvLookup& env = systemEnvironment);

    bool has(std::string_view key) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int64_t getInt(std::string_view key, std::int64_t defaultValue = 0) const;
    double getDouble(std::string_view key, double defaultValue = 0.0) const;
    bool getBool(std::string_view key, bool defaultValue = false) const;

    const std::filesystem::path& defaultsFile() const { return defaultsFile_; }
    const std::filesystem::path& userFile() const { return userFile_; }

    // process-wide settings; empty until the app installs them
    static const Settings& instance();
    static void install(Settings settings);

  private:
    using Accepts = bool (*)(const nlohmann::json&);
    const nlohmann::json* find(std::string_view key, Accepts accepts) const;
    void warnWrongType(std::string_view key, const std::filesystem::path& file) const;

    nlohmann::json defaults_ = nlohmann::json::object();
    nlohmann::json user_ = nlohmann::json::object();
    std::filesystem::path defaultsFile_;
    std::filesystem::path userFile_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
