#pragma once
// Path-name helpers and a directory walk. Paths use "/" as the separator and every search is a
// plain byte search, so the results never depend on the platform or the locale.

#include <map>
#include <string>
#include <string_view>

namespace BaseFramework {

class FileUtil {
  public:
    // The text after the last "/"; the path itself when there is none or it is the first character.
    static std::string GetShortName(std::string_view path);
    // GetShortName without its last "." and what follows (a leading dot does not count).
    static std::string GetShortNameNoSuffix(std::string_view path);
    // The text after the last "." (a leading dot does not count; then the whole path).
    static std::string GetSuffix(std::string_view path);

    // Adds each file of the folder `path` to `result` (full path -> file name), then, with
    // `recursion`, each sub-folder's files the same way. Links to folders are not followed, so
    // a link loop cannot make the walk endless. A folder that cannot be read is logged and skipped.
    static void GetFiles(const std::string& path, std::map<std::string, std::string>* result, bool recursion);
};

}  // namespace BaseFramework
