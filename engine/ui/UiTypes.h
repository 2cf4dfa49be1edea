#pragma once
// Small value types the interface toolkit shares: rectangles, colours and text anchors. Screen
// rectangles are in pixels with the origin at the bottom-left, y up (as touches are). The renderer
// and the resources module own textures, materials and cameras; the toolkit only names them, so it
// builds and runs without either.

#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Rect.h"

namespace engine {
class Texture;
class Material;
class Camera;
}  // namespace engine

namespace engine::ui {

// RGBA floats in [0, 1], the same type the renderer uses.
using Color = glm::vec4;
// The engine's one rectangle type.
using Rect = engine::Rect;

// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class Axis { Horizontal = 0, Vertical = 1 };

}  // namespace engine::ui
