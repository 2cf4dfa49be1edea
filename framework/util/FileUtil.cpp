/*
 * Cuts names and suffixes out of path texts and lists the files of a folder. The name helpers work
 * on the text alone, with "/" as the separator, while GetFiles walks the disk and fills a map from
 * full path to file name.
 */
#include "framework/util/FileUtil.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/core/Log.h"

namespace BaseFramework {
namespace {

// The part after the last `mark`, or the whole text when the mark is missing or leads it.
std::string afterLast(std::string_view text, char mark) {
    auto at = text.rfind(mark);
    if (at == std::string_view::npos || at == 0) return std::string(text);
    // A trailing mark leaves an empty result: "dir/" gives "".
    return std::string(text.substr(at + 1));
}

void walk(const std::filesystem::path& folder, std::map<std::string, std::string>& result, bool recursion) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // An unreadable folder is logged and skipped, so a recursive walk still goes on with its
    // siblings.
    if (ec) {
        Log::W("FileUtil", "GetFiles cannot read {0}: {1}", folder.string(), ec.message());
        return;
    }
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeError;
        // Links to folders are not followed, which keeps a link to a parent from making the walk
        // endless.
        if (entry.is_symlink(typeError) && entry.is_directory(typeError)) continue;
        if (entry.is_directory(typeError)) {
            folders.push_back(entry.path());
        } else if (entry.is_regular_file(typeError) || entry.is_symlink(typeError)) {
            // Links that do not lead to a folder are listed too, even when their target is gone.
            // Entries already in the map stay unless the same path is found again.
            result[entry.path().generic_string()] = entry.path().filename().string();
        }
    }
    if (!recursion) return;
    for (const fs::path& sub : folders) walk(sub, result, recursion);
}

}  // namespace

std::string FileUtil::GetShortName(std::string_view path) {
    return afterLast(path, '/');
}

std::string FileUtil::GetShortNameNoSuffix(std::string_view path) {
    std::string name = GetShortName(path);
    auto dot = name.rfind('.');
    // A name whose only dot leads it, such as ".profile", is kept whole; "a.tar.gz" loses just
    // ".gz".
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot);
}

std::string FileUtil::GetSuffix(std::string_view path) {
    if (path.empty()) return {};
    return afterLast(path, '.');
}

void FileUtil::GetFiles(const std::string& path, std::map<std::string, std::string>* result, bool recursion) {
    std::map<std::string, std::string> scratch;
    // Without a result map the walk still runs, and its warnings are still logged.
    walk(path, result ? *result : scratch, recursion);
}

}  // namespace BaseFramework
