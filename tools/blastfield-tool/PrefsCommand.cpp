// `prefs` looks into a player's preference store: the keys, one value, everything (records shown
// decoded), and an exact export and import of the raw values.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/settings/UserFolders.h"
#include "framework/serialize/Base64.h"
#include "framework/serialize/NrbfJson.h"
#include "framework/serialize/NrbfReader.h"
#include "framework/serialize/SerializationError.h"
#include "tools/blastfield-tool/ToolCommand.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using SortedJson = nlohmann::json;
using tool::ToolFailure;

// Export writes this mark and import demands it. Changing the text makes existing exports
// unreadable to import.
constexpr const char* kFormat = "blastfield-prefs";

const char* kUsage =
    "usage: blastfield-tool prefs COMMAND [--data-dir DIR] [--player NAME]\n"
    "  list           every key with its type (and the record class of a stored record)\n"
    "  get KEY        one value; a stored record is shown decoded as JSON\n"
    "  dump           every value as one JSON object, records decoded\n"
    "  export FILE    every raw value, exactly, as JSON (records stay Base64)\n"
    "  import FILE    sets the values of an export (other keys are kept) and commits\n"
    "DIR defaults to the game's data folder ($BLASTFIELD_DATA_DIR, then $XDG_DATA_HOME/blastfield,\n"
    "then ~/.local/share/blastfield); NAME defaults to \"default\".\n";

// Says only where a store is and opens nothing; each command opens the database itself. The player
// "default" in /data has the file /data/default.prefs.db.
struct Store {
    fs::path folder;
    std::string player;
    fs::path file() const { return folder / (player + ".prefs.db"); }
};

// Takes --data-dir and --player out of args and settles the location before the command word is
// read.
Store locate(tool::Args& args) {
    Store store;
    std::optional<std::string> dir = args.Option("data-dir");
    store.player = args.Option("player").value_or(std::string(engine::Prefs::kDefaultPlayer));
    // The name becomes part of a file name in Store::file(), so it is checked before any path is
    // built from it.
    if (!engine::Prefs::isValidPlayerName(store.player))
        throw ToolFailure(tool::kUsage, "'" + store.player + "' is not a player name");
    // An empty --data-dir counts the same as none, because both reach this call as an empty text.
    store.folder = engine::resolveDataFolder(dir.value_or(""), "");
    if (store.folder.empty()) throw ToolFailure(tool::kUsage, "no data folder: give --data-dir DIR");
    return store;
}

// Shared by the reading commands. A store that is not there ends with kFailed, one that is there
// but cannot be opened or loaded with kUnreadable, so a caller can tell the two apart.
engine::PrefsDatabase::Contents readAll(const Store& store) {
    if (!fs::is_regular_file(store.file()))
        throw ToolFailure(tool::kFailed, "no store at " + store.file().string());
    engine::PrefsDatabase::OpenError openError;
    // Read-only: looking must work on a store we may not write, and must never change it.
    auto db = engine::PrefsDatabase::openReadOnly(store.file(), 2000, openError);
    if (!db) throw ToolFailure(tool::kUnreadable, store.file().string() + ": " + openError.message);
    engine::PrefsDatabase::Contents contents;
    std::vector<std::string> skipped;
    std::string error;
    if (!db->loadAll(contents, skipped, error))
        throw ToolFailure(tool::kUnreadable, store.file().string() + ": " + error);
    // Damaged rows do not stop the command. They are named on the error stream, which keeps the
    // JSON on standard output readable for other programs.
    for (const auto& key : skipped) std::cerr << "skipped a damaged row: " << key << "\n";
    return contents;
}

// These words go into export files and importedValue compares against the same three, so both must
// change together. Float is what remains after text and int.
const char* typeName(const engine::PrefValue& value) {
    if (std::holds_alternative<std::string>(value)) return "text";
    if (std::holds_alternative<int32_t>(value)) return "int";
    return "float";
}

// visit picks the JSON constructor by the stored type, so text becomes a string and an int stays
// an integer. rawSorted does the same for the sorted JSON type that export builds.
Json raw(const engine::PrefValue& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

SortedJson rawSorted(const engine::PrefValue& value) {
    return std::visit([](const auto& v) { return SortedJson(v); }, value);
}

// The decoded picture of a text that is a stored record, or none.
std::optional<Json> decoded(const engine::PrefValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    // get_if gives null for an int or a float, so numbers are not tried as records.
    if (!text || text->empty()) return std::nullopt;
    // Decoding is a trial: ordinary text normally fails as Base64 or as a stream, and that means
    // "not a record", not an error. The callers then show the plain value.
    try {
        std::vector<uint8_t> bytes = BaseFramework::Base64::Decode(*text);
        return BaseFramework::NrbfToJson(BaseFramework::NrbfReader::Read(bytes));
    } catch (const BaseFramework::SerializationError&) {
        return std::nullopt;
    }
}

int list(const Store& store, tool::Args& args) {
    args.Done();
    for (const auto& [key, value] : readAll(store)) {
        std::cout << key << "\t" << typeName(value);
        // The tests run from left to right: a value that was not decoded, or whose JSON is no
        // object or has no class, is listed with its type alone.
        if (auto picture = decoded(value); picture && picture->is_object() && picture->contains("$class"))
            std::cout << "\trecord " << (*picture)["$class"].get<std::string>();
        std::cout << "\n";
    }
    return 0;
}

int get(const Store& store, tool::Args& args) {
    std::string key = args.Take("the KEY");
    args.Done();
    auto contents = readAll(store);
    auto found = contents.find(key);
    if (found == contents.end())
        throw ToolFailure(tool::kFailed, "no key '" + key + "' in " + store.file().string());
    // A record is shown as JSON, other text as it stands without quotes, and a number in its JSON
    // form.
    if (auto picture = decoded(found->second)) {
        std::cout << picture->dump(2) << "\n";
    } else if (const auto* text = std::get_if<std::string>(&found->second)) {
        std::cout << *text << "\n";
    } else {
        std::cout << raw(found->second).dump() << "\n";
    }
    return 0;
}

int dump(const Store& store, tool::Args& args) {
    args.Done();
    Json out = Json::object();
    // Text that is not a record falls back to its raw value, so every key that was read appears in
    // the output.
    for (const auto& [key, value] : readAll(store)) out[key] = decoded(value).value_or(raw(value));
    std::cout << out.dump(2) << "\n";
    return 0;
}

int exportValues(const Store& store, tool::Args& args) {
    std::string file = args.Take("the FILE to write");
    args.Done();
    // A sorted object: the insertion-ordered one looks each key up linearly, which made exports
    // and imports of many keys quadratic. The store's keys come sorted anyway.
    SortedJson values = SortedJson::object();
    // One entry looks like {"type": "int", "value": 7}. The type is stored beside the value
    // because JSON alone would not tell a float of 7 from an int on the way back.
    for (const auto& [key, value] : readAll(store))
        values[key] = SortedJson{{"type", typeName(value)}, {"value", rawSorted(value)}};
    SortedJson out = {{"format", kFormat}, {"version", 1}, {"values", std::move(values)}};
    std::string text = out.dump(2) + "\n";
    tool::WriteFile(file, std::vector<uint8_t>(text.begin(), text.end()));
    // values was moved into out above, so the count has to come from out.
    std::cout << "exported " << out["values"].size() << " values to " << file << "\n";
    return 0;
}

// Turns one exported entry back into a typed value or throws. The named type and the JSON kind
// must both fit: "int" with 1.5 matches no branch and reaches the last throw.
engine::PrefValue importedValue(const std::string& key, const SortedJson& entry) {
    std::string where = "value '" + key + "'";
    // Both members must be known to exist before they are read, because operator[] on a const
    // object requires the key to be there.
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value"))
        throw ToolFailure(tool::kUnreadable, where + " needs a type and a value");
    // entry holds the sorted JSON type and Json is the ordered one, so these references bind to
    // converted copies, which live until the function returns.
    const Json& type = entry["type"];
    const Json& value = entry["value"];
    if (type == "text" && value.is_string()) return value.get<std::string>();
    if (type == "int" && value.is_number_integer()) {
        // A number above the int64 range is kept unsigned; read as int64 it would wrap around.
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
            throw ToolFailure(tool::kUnreadable, where + " is out of the int range");
        // Large positive numbers were refused above, so this conversion is exact. The lower bound
        // matters for negative input: -2147483648 passes and -2147483649 is refused.
        auto number = value.get<int64_t>();
        if (number < INT32_MIN || number > INT32_MAX)
            throw ToolFailure(tool::kUnreadable, where + " is out of the int range");
        return static_cast<int32_t>(number);
    }
    // Any JSON number will do here, whole ones included: 3 becomes 3.0f.
    if (type == "float" && value.is_number()) {
        // What the store wrote came from a float; anything past the float range did not.
        double number = value.get<double>();
        // The test comes before the cast, since converting a double beyond the float range is
        // undefined. 1e39 is refused, as the largest float is about 3.4e38.
        if (std::fabs(number) > std::numeric_limits<float>::max())
            throw ToolFailure(tool::kUnreadable, where + " is out of the float range");
        return static_cast<float>(number);
    }
    throw ToolFailure(tool::kUnreadable, where + " has no value of type " + type.dump());
}

int importValues(const Store& store, tool::Args& args) {
    std::string file = args.Take("the FILE to read");
    args.Done();
    SortedJson in;
    try {
        in = SortedJson::parse(tool::ReadText(file));
    } catch (const nlohmann::json::exception& e) {
        throw ToolFailure(tool::kUnreadable, file + " is not JSON: " + e.what());
    }
    // The order of the tests matters: "format" is read only from an object that has it, and text
    // from another program gets the message below.
    bool ours = in.is_object() && in.contains("format") && in["format"] == kFormat;
    if (!ours || !in.contains("values") || !in["values"].is_object())
        throw ToolFailure(tool::kUnreadable, file + " is not an export of `prefs export`");
    // Every value is checked before the store is touched, so a bad file changes nothing.
    std::vector<std::pair<std::string, engine::PrefValue>> values;
    // The result is collected in a list and not set directly: importedValue throws at the first
    // bad entry, when no store is open yet.
    for (const auto& [key, entry] : in["values"].items()) values.emplace_back(key, importedValue(key, entry));
    // Unlike the reading commands, import does not go through readAll and does not ask for an
    // existing store file first.
    auto prefs = engine::Prefs::openForPlayer(store.folder, store.player);
    // Refused before the first value is set, so the command cannot report an import that was not
    // kept on disk.
    if (!prefs->isPersistent())
        throw ToolFailure(tool::kFailed,
                          "cannot open the store in " + store.folder.string() + ": " + prefs->saveProblem());
    // The setter is chosen by the type held, so an int is stored as an int and not as a float.
    // After the first two tests only float is left, which lets std::get succeed.
    for (const auto& [key, value] : values) {
        if (const auto* text = std::get_if<std::string>(&value))
            prefs->setString(key, *text);
        else if (const auto* number = std::get_if<int32_t>(&value))
            prefs->setInt(key, *number);
        else
            prefs->setFloat(key, std::get<float>(value));
    }
    // The success line is printed only after the save has worked; a failed one ends with an error
    // status.
    if (!prefs->save()) throw ToolFailure(tool::kFailed, "the store could not commit");
    std::cout << "imported " << values.size() << " values into " << prefs->path().string() << "\n";
    return 0;
}

int run(tool::Args& args) {
    // Options first: their values must not be taken for the command or its arguments.
    Store store = locate(args);
    std::string command = args.Take("a command (list, get, dump, export or import)");
    if (command == "list") return list(store, args);
    if (command == "get") return get(store, args);
    if (command == "dump") return dump(store, args);
    if (command == "export") return exportValues(store, args);
    if (command == "import") return importValues(store, args);
    throw ToolFailure(tool::kUsage, "no prefs command '" + command + "'");
}

const tool::ToolCommand prefs("prefs", "look into and move a player's preference store", kUsage, run);

}  // namespace
