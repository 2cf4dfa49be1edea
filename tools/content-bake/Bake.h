#pragma once
// content-bake: turns the human-edited sources under content/ into the files the game loads from
// resources/ (templates, meshes, pictures). Every generator is one function in a file of its own
// (BuildingGen.cpp, CharacterGen.cpp, ...) listed once in Generators.cpp; a generator reads what it
// needs from the content folder and hands back whole files, so the tool can write them or check
// that the shipped ones are still what the sources make.

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content_bake {

// A source that cannot be baked: the message names the file and what is wrong with it.
struct BakeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class BakeContext {
  public:
    explicit BakeContext(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

    const std::filesystem::path& contentDir() const { return contentDir_; }
    // Reads content/<relative> as JSON; a missing or malformed file is a BakeError naming it.
    nlohmann::json readJson(const std::string& relative) const;
    std::string readText(const std::string& relative) const;

    // Files are keyed by their path under resources/ ("Character/Player.prefab.json").
    // Writing one path twice is a BakeError: two generators would fight over it.
    void write(const std::string& resourcePath, std::string bytes);
    // JSON is written with two-space indents and a final newline, so diffs stay readable.
    void writeJson(const std::string& resourcePath, const nlohmann::json& value);
    // The same, keeping the keys in the order they were added (templates read better name first).
    void writeJson(const std::string& resourcePath, const nlohmann::ordered_json& value);

    const std::map<std::string, std::string>& files() const { return files_; }

  private:
    std::filesystem::path contentDir_;
    std::map<std::string, std::string> files_;
};

using Generator = void (*)(BakeContext&);

struct GeneratorEntry {
    const char* name;
    const char* help;  // one line: what it makes from which sources
    Generator run;
};

// Every generator, in the order they run.
const std::vector<GeneratorEntry>& generators();

}  // namespace content_bake
