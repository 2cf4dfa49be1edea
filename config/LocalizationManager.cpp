/*
 * Reads the language file into a number-to-text map and answers lookups from it. InitLanguage
 * picks the language and loads the file, Read replaces the whole map line by line, and Get expands
 * the escape marks on each lookup. A lookup before loading finds an empty map and gives the empty
 * text.
 */
#include "config/LocalizationManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

std::string LocalizationManager::language = "English";

namespace {

// Searching on from behind the inserted text keeps a replacement from being matched again; from
// must not be empty, or the search would never end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The whole text must be a number that fits an int: "12a" stops early and fails the pointer check,
// and an overflow fails on ec.
bool parseKey(std::string_view text, int& key) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

LocalizationManager& LocalizationManager::Instance() {
    static LocalizationManager* manager = new LocalizationManager();  // lives as long as the process
    return *manager;
}

void LocalizationManager::InitLanguage() {
    language = "English";
    LoadLanguageConfig();
}

void LocalizationManager::LoadLanguageConfig() {
    std::string path = std::string(kLanguageFolder) + language;
    std::string error;
    std::shared_ptr<engine::TextAsset> file = engine::Resources::tryLoad<engine::TextAsset>(path, error);
    if (!file) {
        engine::log::error("[LocalizationManager] cannot load " + path + ": " + error);
        // Without this the texts of the earlier language would stay in use under the new name.
        stringDict.clear();
        return;
    }
    Read(file->text());
    engine::Resources::unload<engine::TextAsset>(path);
}

void LocalizationManager::Read(std::string_view content) {
    stringDict.clear();
    size_t lineNumber = 0;
    while (!content.empty()) {
        size_t end = content.find(sep);
        std::string_view line = content.substr(0, end);
        // The last line need not end in CR LF: without one the rest is taken whole and the loop
        // ends.
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + sep.size());
        ++lineNumber;
        if (line.empty()) continue;
        std::string where = "[LocalizationManager] line " + std::to_string(lineNumber);
        size_t split = line.find(STX);
        if (split == std::string_view::npos) {
            engine::log::warning(where + " has no separator; skipped");
            continue;
        }
        int key = 0;
        if (!parseKey(line.substr(0, split), key)) {
            engine::log::warning(where + ": the key is not a number; skipped");
            continue;
        }
        std::string_view text = line.substr(split + 1);
        // With no second separator find gives npos, and substr keeps the text to its end.
        text = text.substr(0, text.find(STX));
        if (!stringDict.emplace(key, std::string(text)).second) {
            engine::log::warning(where + ": key " + std::to_string(key) +
                                 " is used twice; the first text is kept");
        }
    }
}

std::string LocalizationManager::Get(int key) const {
    auto found = stringDict.find(key);
    if (found == stringDict.end()) {
        engine::log::error("Key not exits:" + std::to_string(key));
        return {};
    }
    std::string text = found->second;
    replaceAll(text, oldSJ, newSJ);
    replaceAll(text, oldHH, newHH);
    return text;
}
