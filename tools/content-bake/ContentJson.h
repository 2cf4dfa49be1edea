#pragma once
// Reading the character's and the indicators' sources: colours "#rrggbb", numbers and vectors,
// each failing with the file and key it came from.

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace content_bake {

struct ContentJson {
    std::string file;  // for messages: "content/character/player.json"
    const nlohmann::json& doc;

    const nlohmann::json& at(const nlohmann::json& j, const char* key) const;
    glm::vec3 colour(const nlohmann::json& section, const char* key) const;
    glm::vec4 colour(const nlohmann::json& section, const char* key, const char* alphaKey) const;
    float number(const nlohmann::json& section, const char* key, float min, float max) const;
    glm::vec3 vec3(const nlohmann::json& section, const char* key) const;
};

// "#rrggbb" as the JSON colour the templates take, [r, g, b, a].
nlohmann::json colourJson(glm::vec4 c);

}  // namespace content_bake
