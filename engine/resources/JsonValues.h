#pragma once
// Typed reads of the small JSON shapes that resource files and templates share: numbers,
// 2/3/4-vectors as arrays, colours as [r, g, b(, a)] in 0..1 or "#rrggbb(aa)". Each read
// returns false and says why, so the caller can name the file and the place.

#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class JsonValues {
  public:
    // A member of `obj` that must be an integer fitting an int; false when absent or not one.
    static bool readInt(const nlohmann::json& obj, std::string_view key, int& out);

    static bool readInt(const nlohmann::json& value, int& out, std::string& why);
    static bool readFloat(const nlohmann::json& value, float& out, std::string& why);
    static bool readVec(const nlohmann::json& value, glm::vec2& out, std::string& why);
    static bool readVec(const nlohmann::json& value, glm::vec3& out, std::string& why);
    static bool readVec(const nlohmann::json& value, glm::vec4& out, std::string& why);
    static bool readColor(const nlohmann::json& value, glm::vec4& out, std::string& why);

    static nlohmann::json write(const glm::vec2& v) { return {v.x, v.y}; }
    static nlohmann::json write(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    static nlohmann::json write(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

}  // namespace engine
