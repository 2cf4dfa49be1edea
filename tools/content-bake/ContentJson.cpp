/*
 * Reads checked values from content JSON and raises a BakeError naming the file and the key when a
 * check fails. The readers fetch through at, so a missing key gives one common message; colourJson
 * goes the other way and writes a colour as four numbers.
 */
#include "tools/content-bake/ContentJson.h"

#include "tools/content-bake/Bake.h"

namespace content_bake {

// The result refers into j, so j must outlive it.
const nlohmann::json& ContentJson::at(const nlohmann::json& j, const char* key) const {
    auto it = j.find(key);
    if (it == j.end()) throw BakeError(file + ": missing \"" + key + "\"");
    return *it;
}

glm::vec3 ContentJson::colour(const nlohmann::json& section, const char* key) const {
    const nlohmann::json& v = at(section, key);
    // A value that is not a string becomes empty text and fails the length test below with the
    // same message.
    std::string text = v.is_string() ? v.get<std::string>() : "";
    auto bad = [&] { return BakeError(file + ": \"" + key + "\" must be a colour \"#rrggbb\""); };
    if (text.size() != 7 || text[0] != '#') throw bad();
    glm::vec3 c;
    for (int i = 0; i < 3; ++i) {
        size_t used = 0;
        int value = 0;
        try {
            value = std::stoi(text.substr(static_cast<size_t>(1 + 2 * i), 2), &used, 16);
        } catch (const std::exception&) {
            throw bad();
        }
        // stoi stops quietly at the first character it cannot use: "1g" gives 1 with used = 1,
        // which is caught here.
        if (used != 2) throw bad();
        c[i] = static_cast<float>(value) / 255.0f;
    }
    return c;
}

glm::vec4 ContentJson::colour(const nlohmann::json& section, const char* key, const char* alphaKey) const {
    return glm::vec4(colour(section, key), number(section, alphaKey, 0, 1));
}

float ContentJson::number(const nlohmann::json& section, const char* key, float min, float max) const {
    const nlohmann::json& v = at(section, key);
    // Both limits are allowed values. The type is tested first because get would throw the
    // library's own error on a string.
    if (!v.is_number() || v.get<float>() < min || v.get<float>() > max)
        throw BakeError(file + ": \"" + key + "\" must be a number from " + std::to_string(min) + " to " +
                        std::to_string(max));
    return v.get<float>();
}

glm::vec3 ContentJson::vec3(const nlohmann::json& section, const char* key) const {
    const nlohmann::json& v = at(section, key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw BakeError(file + ": \"" + key + "\" must be [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

nlohmann::json colourJson(glm::vec4 c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace content_bake
