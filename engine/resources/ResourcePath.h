#pragma once
// Paths into the built-in resources. Every path that comes from outside (a template, a table, a
// call from game code) passes through normalize() before it reaches the file system: the result
// is relative, uses "/", has no empty, "." or ".." segments, and can never point above the
// resource root. Anything else is refused with a reason that the caller puts in its log line.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct NormalizedPath {
    std::string path;   // valid when error is empty; "" is the root itself
    std::string error;  // why the path was refused
    bool ok() const { return error.empty(); }
};

class ResourcePath {
  public:
    // Collapses "a//b", "./a" and "a/x/../b"; refuses absolute paths, drive letters, backslashes,
    // control characters and any ".." that would climb above the root.
    static NormalizedPath normalize(std::string_view path);

    // "a/b" + "c" -> "a/b/c"; either side may be empty.
    static std::string join(std::string_view folder, std::string_view name);
    // The last segment: "Character/Player" -> "Player".
    static std::string_view fileName(std::string_view path);
    // Everything before the last "/": "Character/Player" -> "Character"; "" for a bare name.
    static std::string_view folder(std::string_view path);
    static bool endsWith(std::string_view text, std::string_view suffix);
};

}  // namespace engine
