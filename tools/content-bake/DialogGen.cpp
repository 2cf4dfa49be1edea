// The dialog templates "Dialog/<Name>" from content/dialogs/<Name>.json. A source lists the
// screen's nodes in a short form, and this turns each into the engine's template node with its
// rectangle, picture, text and button, so every screen shares one look (the atlas
// "MainUIAtlas", bold outlined captions) and a source stays short enough to read as a layout.
//
// A source: { "dialog": { "type": "MainDialog", <settings> }, "refs": { "field": "NodeName" },
//             "children": [ node, ... ] }
// A node:   { "name", "anchor": "center|top|bottom|left|right|topleft|topright|bottomleft|
//             bottomright|stretch", "at": [x, y], "size": [w, h], "pivot": [x, y],
//             "image": "<MainUIAtlas frame>", "border": N (sliced), "color": "#RRGGBB[AA]",
//             "fill": "Horizontal" (a filled image at "amount"), "raycast": bool,
//             "button": true, "text": "..." or "key": N (a LanguageHelper text), "fontSize": N,
//             "textColor": "#...", "align": "MiddleCenter", "bold": bool, "outline": "#..." or false,
//             "active": bool, "components": [ raw components ], "children": [ ... ] }
// "refs" name nodes by their (unique) name; the template gets their paths from the root.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/content-bake/Bake.h"

namespace content_bake {

namespace {

using nlohmann::json;

constexpr const char* kAtlas = "SpriteAtlas/MainUIAtlas:";

struct Anchor {
    float minX, minY, maxX, maxY;
};

Anchor anchorOf(const std::string& name, const std::string& where) {
    static const std::map<std::string, Anchor> anchors = {
        {"center", {0.5f, 0.5f, 0.5f, 0.5f}}, {"top", {0.5f, 1, 0.5f, 1}},
        {"bottom", {0.5f, 0, 0.5f, 0}},       {"left", {0, 0.5f, 0, 0.5f}},
        {"right", {1, 0.5f, 1, 0.5f}},        {"topleft", {0, 1, 0, 1}},
        {"topright", {1, 1, 1, 1}},           {"bottomleft", {0, 0, 0, 0}},
        {"bottomright", {1, 0, 1, 0}},        {"stretch", {0, 0, 1, 1}},
        {"stretchtop", {0, 1, 1, 1}},         {"stretchbottom", {0, 0, 1, 0}},
    };
    auto it = anchors.find(name);
    if (it == anchors.end()) throw BakeError(where + ": unknown anchor \"" + name + "\"");
    return it->second;
}

json rectOf(const json& node, const std::string& where) {
    Anchor a = anchorOf(node.value("anchor", std::string("center")), where);
    json rect = {{"type", "RectTransform"},
                 {"anchorMin", {a.minX, a.minY}},
                 {"anchorMax", {a.maxX, a.maxY}},
                 {"anchoredPosition", node.value("at", json::array({0, 0}))},
                 {"sizeDelta", node.value("size", json::array({0, 0}))}};
    if (node.contains("pivot")) rect["pivot"] = node["pivot"];
    return rect;
}

json imageOf(const json& node) {
    json image = {{"type", "Image"}};
    if (node.contains("image")) {
        std::string sprite = kAtlas + node["image"].get<std::string>();
        if (node.contains("border")) {
            float b = node["border"].get<float>();
            image["sprite"] = {{"sprite", sprite}, {"border", {b, b, b, b}}};
            image["imageType"] = "Sliced";
        } else {
            image["sprite"] = sprite;
            // icons keep their shape; a bar that fills stretches to its rectangle
            if (!node.contains("fill")) image["preserveAspect"] = true;
        }
    }
    if (node.contains("fill")) {
        image["imageType"] = "Filled";
        image["fillMethod"] = node["fill"];
        image["fillAmount"] = node.value("amount", 0.0f);
    }
    if (node.contains("color")) image["color"] = node["color"];
    image["raycastTarget"] = node.value("raycast", node.value("button", false));
    return image;
}

json textOf(const json& node) {
    json text = {{"type", "Text"},
                 {"fontSize", node.value("fontSize", 36)},
                 {"alignment", node.value("align", std::string("MiddleCenter"))},
                 {"color", node.value("textColor", std::string("#FFFFFF"))},
                 {"raycastTarget", false},
                 {"horizontalOverflow", node.value("wrap", false) ? "Wrap" : "Overflow"},
                 {"verticalOverflow", "Overflow"}};
    if (node.value("bold", true)) text["fontStyle"] = "Bold";
    if (node.contains("text")) text["text"] = node["text"];
    return text;
}

// A caption on its own child, so a node can carry both a picture and a text.
json captionNode(const json& node) {
    json caption = {{"name", node.value("textName", std::string("Label"))}, {"layer", "UI"}};
    json rect = {{"type", "RectTransform"},
                 {"anchorMin", {0, 0}},
                 {"anchorMax", {1, 1}},
                 {"anchoredPosition", node.value("textAt", json::array({0, 0}))},
                 {"sizeDelta", {0, 0}}};
    json components = json::array({rect, textOf(node)});
    if (node.contains("key")) components.push_back({{"type", "LanguageHelper"}, {"key", node["key"]}});
    json outline = node.value("outline", json("#22305A"));
    if (!outline.is_boolean())
        components.push_back(
            {{"type", "OutlineEx"}, {"OutlineColor", outline}, {"OutlineWidth", 3}, {"Spacing", 0}});
    caption["components"] = components;
    return caption;
}

json expand(const json& node, const std::string& where) {
    if (!node.contains("name")) throw BakeError(where + ": a node needs a name");
    std::string name = node["name"].get<std::string>();
    std::string here = where + "/" + name;
    json out = {{"name", name}, {"layer", "UI"}};
    if (node.contains("active")) out["active"] = node["active"];
    json components = json::array({rectOf(node, here)});
    bool hasPicture = node.contains("image") || node.contains("color") || node.contains("fill");
    bool hasText = node.contains("text") || node.contains("key");
    bool textOnly = hasText && !hasPicture && !node.value("button", false);
    if (hasPicture) components.push_back(imageOf(node));
    if (textOnly) {
        components.push_back(textOf(node));
        if (node.contains("key")) components.push_back({{"type", "LanguageHelper"}, {"key", node["key"]}});
        json outline = node.value("outline", json("#22305A"));
        if (!outline.is_boolean())
            components.push_back(
                {{"type", "OutlineEx"}, {"OutlineColor", outline}, {"OutlineWidth", 3}, {"Spacing", 0}});
    }
    if (node.value("button", false)) {
        components.push_back({{"type", "Button"}});
        components.push_back({{"type", "JellyButton"}});
    }
    const json extras = node.value("components", json::array());
    for (const json& extra : extras) components.push_back(extra);
    out["components"] = components;
    json children = json::array();
    if (hasText && !textOnly) children.push_back(captionNode(node));
    const json nodeChildren = node.value("children", json::array());
    for (const json& child : nodeChildren) children.push_back(expand(child, here));
    if (!children.empty()) out["children"] = children;
    return out;
}

// Paths from the root of every named node; a repeated name cannot be referred to.
void collectPaths(const json& node, const std::string& prefix, std::map<std::string, std::string>& paths,
                  std::map<std::string, int>& seen) {
    const json children = node.value("children", json::array());
    for (const json& child : children) {
        std::string name = child["name"].get<std::string>();
        std::string path = prefix.empty() ? name : prefix + "/" + name;
        ++seen[name];
        paths[name] = path;
        collectPaths(child, path, paths, seen);
    }
}

json bakeDialog(const json& source, const std::string& name, const std::string& file) {
    json root = {{"name", name}, {"layer", "UI"}};
    json rect = {
        {"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    json children = json::array();
    const json sourceChildren = source.value("children", json::array());
    for (const json& child : sourceChildren) children.push_back(expand(child, file));
    root["children"] = children;

    std::map<std::string, std::string> paths;
    std::map<std::string, int> seen;
    collectPaths(root, "", paths, seen);
    json dialog = source.value("dialog", json::object());
    if (!dialog.contains("type")) dialog["type"] = name;
    const json refs = source.value("refs", json::object());
    for (const auto& [field, target] : refs.items()) {
        std::string node = target.get<std::string>();
        if (!paths.count(node)) throw BakeError(file + ": refs." + field + " names no node \"" + node + "\"");
        if (seen[node] > 1)
            throw BakeError(file + ": refs." + field + ": the name \"" + node + "\" is not unique");
        dialog[field] = paths[node];
    }
    json components = json::array({rect});
    const json extras = source.value("components", json::array());
    for (const json& extra : extras) components.push_back(extra);
    components.push_back(dialog);
    root["components"] = components;
    return root;
}

}  // namespace

void bakeDialogs(BakeContext& context) {
    std::filesystem::path folder = context.contentDir() / "dialogs";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::string name = path.stem().string();
        std::string file = "dialogs/" + path.filename().string();
        context.writeJson("Dialog/" + name + ".prefab.json", bakeDialog(context.readJson(file), name, file));
    }
}

}  // namespace content_bake
