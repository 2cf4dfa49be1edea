/*
 * Builds a material from a JSON object: unknown keys are refused first, then the shader creates
 * the material, the optional keys are applied one by one, and the three tables of named values
 * come last. The first failure ends the work and the half-built material is dropped, so the caller
 * gets a complete one or null. Once the document is known to be an object, messages begin with the
 * place, as in "/floats/_Factor1: expected a number".
 */
#include "engine/resources/MaterialFile.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonValues.h"

namespace engine {
namespace {

using nlohmann::json;

// Named properties of one kind: { "name": value, ... }.
template <class Read>
bool readTable(const json& doc, const char* key, std::string& error, Read read) {
    // An absent table counts as an empty one, which is what makes these keys optional.
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_object()) {
        error = std::string("/") + key + ": expected an object of named values";
        return false;
    }
    for (auto& [name, value] : it->items()) {
        std::string why;
        // The callback both checks and stores the value, so entries before a bad one have already
        // reached the material when this fails.
        if (!read(name, value, why)) {
            error = std::string("/") + key + "/" + name + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<Material> MaterialFile::fromJson(const json& doc, const TextureLoader& loadTexture,
                                                 std::string& error) {
    static const char* const known[] = {
        "shader",           "color",  "transparent", "mainTexture", "mainTextureOffset",
        "mainTextureScale", "floats", "vectors",     "colors"};
    if (!doc.is_object()) {
        error = "the material is not a JSON object";
        return nullptr;
    }
    // A misspelt "colour" is reported here and does not silently leave the default in place. A new
    // key must be added to the list above as well as read below.
    for (auto& [key, value] : doc.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) {
            error = "/" + key + ": unknown key";
            return nullptr;
        }
    }
    auto shader = doc.find("shader");
    // The order of the tests matters: get<std::string>() throws on a value that is not a string.
    if (shader == doc.end() || !shader->is_string() || shader->get<std::string>().empty()) {
        error = "/shader: expected the shader's name";
        return nullptr;
    }
    auto mat = std::make_shared<Material>(shader->get<std::string>());
    std::string why;
    if (auto c = doc.find("color"); c != doc.end()) {
        glm::vec4 color;
        // The comma operator sets the error first and then yields nullptr as the returned value;
        // the checks below use the same form.
        if (!JsonValues::readColor(*c, color, why)) return error = "/color: " + why, nullptr;
        mat->setColor(color);
    }
    if (auto t = doc.find("transparent"); t != doc.end()) {
        if (!t->is_boolean()) return error = "/transparent: expected true or false", nullptr;
        mat->setTransparent(t->get<bool>());
    }
    if (auto t = doc.find("mainTexture"); t != doc.end()) {
        if (!t->is_string()) return error = "/mainTexture: expected a texture path", nullptr;
        // The loader writes its reason into why, which then follows the key in the message.
        auto texture = loadTexture(t->get<std::string>(), why);
        if (!texture) return error = "/mainTexture: " + why, nullptr;
        mat->setMainTexture(std::move(texture));
    }
    glm::vec2 v2;
    if (auto o = doc.find("mainTextureOffset"); o != doc.end()) {
        if (!JsonValues::readVec(*o, v2, why)) return error = "/mainTextureOffset: " + why, nullptr;
        mat->setMainTextureOffset(v2);
    }
    if (auto s = doc.find("mainTextureScale"); s != doc.end()) {
        if (!JsonValues::readVec(*s, v2, why)) return error = "/mainTextureScale: " + why, nullptr;
        mat->setMainTextureScale(v2);
    }
    bool ok = readTable(doc, "floats", error, [&](const std::string& name, const json& v, std::string& w) {
        float f = 0;
        if (!JsonValues::readFloat(v, f, w)) return false;
        mat->setFloat(name, f);
        return true;
    });
    // The ok && in front skips the remaining tables after a failure, so the first error is the one
    // reported.
    ok = ok && readTable(doc, "vectors", error, [&](const std::string& name, const json& v, std::string& w) {
             glm::vec4 vec;
             if (!JsonValues::readVec(v, vec, w)) return false;
             mat->setVector(name, vec);
             return true;
         });
    // Unlike "vectors", which demands four numbers, this table also takes hex strings and three
    // components with alpha 1.
    ok = ok && readTable(doc, "colors", error, [&](const std::string& name, const json& v, std::string& w) {
             glm::vec4 color;
             if (!JsonValues::readColor(v, color, w)) return false;
             mat->setColor(name, color);
             return true;
         });
    return ok ? mat : nullptr;
}

}  // namespace engine
