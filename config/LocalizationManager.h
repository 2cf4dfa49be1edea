#pragma once
// The player's texts by number: the language file "Language/<language>" (UTF-8 lines ending in
// CR LF: the key in decimal, the character 0x02, the text; a second 0x02 ends the text) is read
// once at start-up, and Get turns the file's "\t" into an ideographic space (U+3000) and "\n" into
// a line break.
//
// A key that is missing gives the empty text and "Key not exits:<key>" on the engine's error log.
// The file is our own data, but a bad line must not take the game down: a line without the
// separator or with a key that is not a number is skipped, and of two lines with one key the first
// is kept; each such line is reported as a warning with its line number.

#include <map>
#include <string>
#include <string_view>

class LocalizationManager {
  public:
    static constexpr char STX = '\x02';
    static constexpr std::string_view sep = "\r\n";
    static constexpr std::string_view oldSJ = "\\t";
    static constexpr std::string_view newSJ = "\u3000";
    static constexpr std::string_view oldHH = "\\n";
    static constexpr std::string_view newHH = "\n";
    static constexpr std::string_view kLanguageFolder = "Language/";

    // The system-language name whose file is loaded.
    static std::string language;

    static LocalizationManager& Instance();

    // Sets the language to English and loads its file.
    void InitLanguage();
    void LoadLanguageConfig();
    // Replaces every text with those of `content`.
    void Read(std::string_view content);
    std::string Get(int key) const;

    bool Has(int key) const { return stringDict.count(key) > 0; }
    size_t Count() const { return stringDict.size(); }

  private:
    LocalizationManager() = default;
    std::map<int, std::string> stringDict;
};
