#pragma once
// Small helpers for writing template nodes: numbers rounded to four decimals so the baked files
// read well and stay the same from one machine to the next.

#include <cmath>
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace content_bake {

inline double Round(double v) {
    double r = std::round(v * 10000.0) / 10000.0;
    return r == 0.0 ? 0.0 : r;
}

inline nlohmann::ordered_json Vec(const glm::vec3& v) {
    return {Round(v.x), Round(v.y), Round(v.z)};
}

inline nlohmann::ordered_json Node(const std::string& name, const glm::vec3& position,
                                   nlohmann::ordered_json components = nlohmann::ordered_json::array()) {
    nlohmann::ordered_json node;
    node["name"] = name;
    if (position != glm::vec3(0.0f)) node["position"] = Vec(position);
    if (!components.empty()) node["components"] = std::move(components);
    return node;
}

}  // namespace content_bake
