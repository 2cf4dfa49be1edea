/*
 * Reads two JSON files into separate objects, shipped defaults and the player's overrides, and
 * answers typed queries from them. The layers are never merged: each getter passes a type check to
 * find, which tries the player's object first and the defaults second. An unusable file becomes an
 * empty object, so loading always yields a working Settings. One process-wide instance is kept
 * here and replaced by install.
 */
#include "engine/settings/Settings.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Far beyond any real settings file; a bigger one is a mistake, not something to parse.
constexpr std::uintmax_t kMaxFileSize = 1 << 20;

enum class Missing { Quiet, Warn };

// The file's top-level object, or an empty object after logging why it was not usable. Parse
// errors are reported by position only: the parser's own message quotes the text it stopped at,
// which could be part of a key.
nlohmann::json readObject(const std::filesystem::path& file, Missing missing) {
    auto empty = nlohmann::json::object();
    // Quiet even under Missing::Warn: loadStandard passes an empty path when there is no config
    // folder.
    if (file.empty()) return empty;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (missing == Missing::Warn)
            log::warning("[Settings] no settings file at " + file.string() + "; using built-in defaults");
        return empty;
    }
    auto size = std::filesystem::file_size(file, ec);
    // A failed file_size also returns the largest possible value, so `ec` is tested first to pick
    // the right message. A file of exactly 1048576 bytes still passes.
    if (ec || size > kMaxFileSize) {
        log::error("[Settings] settings file " + file.string() + (ec ? " cannot be read" : " is too large") +
                   "; ignoring it");
        return empty;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // This catches a file that could not be opened. An empty file sets the fail bit on `text`, not
    // on `in`, and is reported as malformed by the parser below.
    if (!in) {
        log::error("[Settings] settings file " + file.string() + " cannot be read; ignoring it");
        return empty;
    }
    // parse_error derives from nlohmann's exception, so its handler has to stay first or the byte
    // position would be lost.
    try {
        auto json = nlohmann::json::parse(text.str());
        if (json.is_object()) return json;
        log::error("[Settings] settings file " + file.string() + " is not a JSON object; ignoring it");
    } catch (const nlohmann::json::parse_error& e) {
        log::error("[Settings] settings file " + file.string() + " is malformed JSON near byte " +
                   std::to_string(e.byte) + "; ignoring it");
    } catch (const nlohmann::json::exception&) {
        // A number too large for a double; the message would quote the file, which may hold keys.
        log::error("[Settings] settings file " + file.string() + " holds a number out of range; ignoring it");
    }
    return empty;
}

bool isText(const nlohmann::json& v) {
    return v.is_string();
}
// Whole numbers pass too, so getDouble reads 3 as 3.0.
bool isNumber(const nlohmann::json& v) {
    return v.is_number();
}
bool isBoolean(const nlohmann::json& v) {
    return v.is_boolean();
}
// Non-negative literals are parsed as unsigned. One above INT64_MAX, such as 9223372036854775808,
// would turn negative in getInt and is refused; 3.0 is refused as well, being stored as a float.
bool isInteger(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX);
    return v.is_number_integer();
}

// Null counts as absent, which is what lets a null fall through to the next layer. The pointer
// leads into `object` and holds only while that is unchanged.
const nlohmann::json* lookup(const nlohmann::json& object, std::string_view key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

Settings& installed() {
    static Settings settings;
    return settings;
}

}  // namespace

Settings Settings::load(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile) {
    Settings settings;
    settings.defaultsFile_ = defaultsFile;
    settings.userFile_ = userFile;
    settings.defaults_ = readObject(defaultsFile, Missing::Warn);
    settings.user_ = readObject(userFile, Missing::Quiet);
    return settings;
}

Settings Settings::loadStandard(const std::filesystem::path& defaultsFile, const EnvLookup& env) {
    auto folder = resolveConfigFolder(env);
    // The empty folder is passed on as it is; appending the file name would give a relative path
    // and read settings.json from the current folder.
    return load(defaultsFile, folder.empty() ? folder : folder / kFileName);
}

// The type is checked per layer: with "7" as a string in the player's file and 5 in the defaults,
// getInt warns once and returns 5.
const nlohmann::json* Settings::find(std::string_view key, Accepts accepts) const {
    if (auto* value = lookup(user_, key)) {
        if (accepts(*value)) return value;
        warnWrongType(key, userFile_);
    }
    if (auto* value = lookup(defaults_, key)) {
        if (accepts(*value)) return value;
        warnWrongType(key, defaultsFile_);
    }
    return nullptr;
}

// Warns once per file and key for each Settings object, so a getter called repeatedly does not
// flood the log. The getters are const, hence the mutable set.
void Settings::warnWrongType(std::string_view key, const std::filesystem::path& file) const {
    std::string id = file.string() + '\n' + std::string(key);
    if (!warned_.insert(id).second) return;
    log::warning("[Settings] \"" + std::string(key) + "\" in " + file.string() +
                 " has the wrong type; ignoring it");
}

// Ignores the type, so a getter may still return its default for a key reported here.
bool Settings::has(std::string_view key) const {
    return lookup(user_, key) || lookup(defaults_, key);
}

std::string Settings::getString(std::string_view key, std::string_view defaultValue) const {
    auto* value = find(key, isText);
    return value ? value->get<std::string>() : std::string(defaultValue);
}

std::int64_t Settings::getInt(std::string_view key, std::int64_t defaultValue) const {
    auto* value = find(key, isInteger);
    return value ? value->get<std::int64_t>() : defaultValue;
}

double Settings::getDouble(std::string_view key, double defaultValue) const {
    auto* value = find(key, isNumber);
    return value ? value->get<double>() : defaultValue;
}

bool Settings::getBool(std::string_view key, bool defaultValue) const {
    auto* value = find(key, isBoolean);
    return value ? value->get<bool>() : defaultValue;
}

const Settings& Settings::instance() {
    return installed();
}

// Assigns into the same object: references from instance() stay valid and see the new values.
void Settings::install(Settings settings) {
    installed() = std::move(settings);
}

}  // namespace engine
