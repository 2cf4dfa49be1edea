/*
 * Converts parsed JSON to C++ numbers, vectors and colours, checking type and range before each
 * narrowing. Vectors and array colours share one template that calls readFloat per element and
 * puts the index before its message. A failed scalar read leaves the output as it was, but a
 * failed vector read may have changed its first elements.
 */
#include "engine/resources/JsonValues.h"

#include <cmath>
#include <limits>

#include "engine/render/Color.h"

namespace engine {
namespace {

// V only needs operator[], and N must not exceed its length. For [1, "a"] with N = 2, out[0] is
// already 1 when the read fails with "element 1: expected a number".
template <int N, class V>
bool readNumbers(const nlohmann::json& value, V& out, std::string& why) {
    if (!value.is_array() || value.size() != static_cast<size_t>(N)) {
        why = "expected an array of " + std::to_string(N) + " numbers";
        return false;
    }
    for (int i = 0; i < N; ++i) {
        if (!JsonValues::readFloat(value[static_cast<size_t>(i)], out[i], why)) {
            why = "element " + std::to_string(i) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

// An absent key and a bad value look the same to the caller, as the reason is dropped here.
bool JsonValues::readInt(const nlohmann::json& obj, std::string_view key, int& out) {
    if (!obj.is_object()) return false;
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    std::string why;
    return readInt(*it, out, why);
}

bool JsonValues::readInt(const nlohmann::json& value, int& out, std::string& why) {
    // Must come before the signed case: is_number_integer is true for unsigned values too, and
    // 18446744073709551615 read as signed would become -1 and pass.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            why = "integer out of range";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            why = "integer out of range";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    // 3.0 ends here as well, since the JSON library stores it as a floating-point number.
    why = "expected an integer";
    return false;
}

bool JsonValues::readFloat(const nlohmann::json& value, float& out, std::string& why) {
    if (!value.is_number()) {
        why = "expected a number";
        return false;
    }
    double d = value.get<double>();
    // Tested while still a double, because 1e39 has no finite float to convert to.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        why = "number out of range";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonValues::readVec(const nlohmann::json& value, glm::vec2& out, std::string& why) {
    return readNumbers<2>(value, out, why);
}
bool JsonValues::readVec(const nlohmann::json& value, glm::vec3& out, std::string& why) {
    return readNumbers<3>(value, out, why);
}
bool JsonValues::readVec(const nlohmann::json& value, glm::vec4& out, std::string& why) {
    return readNumbers<4>(value, out, why);
}

bool JsonValues::readColor(const nlohmann::json& value, glm::vec4& out, std::string& why) {
    if (value.is_string()) {
        auto c = parseHexColor(value.get<std::string>());
        if (!c) {
            why = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
        out = *c;
        return true;
    }
    if (value.is_array() && value.size() == 3) {
        glm::vec3 rgb;
        if (!readNumbers<3>(value, rgb, why)) return false;
        // Three components mean opaque: [1, 0, 0] becomes (1, 0, 0, 1).
        out = {rgb, 1.0f};
        return true;
    }
    if (value.is_array() && value.size() == 4) return readNumbers<4>(value, out, why);
    why = "expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb(aa)\"";
    return false;
}

}  // namespace engine
