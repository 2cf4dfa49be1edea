#pragma once
// Colours are RGBA floats in [0, 1] (glm::vec4), as materials, lights and the 2D pass take them.
// The helpers parse and build the "#rrggbb" form that rich text and data files use.

#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace engine {

using Color = glm::vec4;

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color magenta{1, 0, 1, 1};
}  // namespace colors

// "#rrggbb" or "#rrggbbaa" (the '#' is required); nullopt for anything else.
std::optional<Color> parseHexColor(std::string_view text);
Color colorFromBytes(int r, int g, int b, int a = 255);

}  // namespace engine
