#pragma once
// Small pieces the hall and the levels share: reading vectors from a source, a mesh renderer and
// the scene's sun.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "tools/content-bake/TemplateJson.h"

namespace content_bake {

inline glm::vec2 V2(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>()};
}
inline glm::vec3 V3(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

inline nlohmann::ordered_json Renderer(const std::string& mesh) {
    return {{"type", "MeshRenderer"}, {"mesh", mesh}};
}

inline nlohmann::ordered_json Sun(const nlohmann::json& sun) {
    nlohmann::ordered_json node =
        Node("Sun", glm::vec3(0),
             {{{"type", "Light"}, {"lightType", "Directional"}, {"intensity", sun.at("intensity")}}});
    node["rotation"] = Vec(V3(sun.at("rotation")));
    return node;
}

}  // namespace content_bake
