/*
 * Turns outside text into a root-relative path by scanning for forbidden characters, then cutting
 * it at slashes and resolving dot segments on a stack. The helpers join or split such paths by
 * their last slash. They check nothing themselves, so a path built with join() from outside text
 * must still go through normalize().
 */
#include "engine/resources/ResourcePath.h"

#include <vector>

namespace engine {
namespace {

NormalizedPath refuse(std::string_view path, std::string_view reason) {
    return {{}, "path \"" + std::string(path) + "\" refused: " + std::string(reason)};
}

}  // namespace

NormalizedPath ResourcePath::normalize(std::string_view path) {
    if (!path.empty() && path.front() == '/') return refuse(path, "absolute paths are not allowed");
    for (char c : path) {
        if (c == '\\') return refuse(path, "use \"/\" as the separator");
        if (c == ':') return refuse(path, "drive letters and \":\" are not allowed");
        // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast they would
        // count as control characters.
        if (static_cast<unsigned char>(c) < 0x20) return refuse(path, "control characters are not allowed");
    }
    // For "a/x/../b" the stack grows to a, x, drops x, then takes b, giving "a/b".
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        start = end + 1;
        if (seg.empty() || seg == ".") continue;
        if (seg == "..") {
            if (segments.empty()) return refuse(path, "it climbs out of the resource root");
            segments.pop_back();
            continue;
        }
        segments.push_back(seg);
    }
    NormalizedPath out;
    for (std::string_view seg : segments) {
        if (!out.path.empty()) out.path += '/';
        out.path += seg;
    }
    return out;
}

std::string ResourcePath::join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string_view ResourcePath::fileName(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view ResourcePath::folder(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

bool ResourcePath::endsWith(std::string_view text, std::string_view suffix) {
    // The size test must come first: a longer suffix would wrap the subtraction and make substr
    // throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace engine
