#pragma once
// A named rectangle of a texture, as interface images and floating texts draw it. Sprites come
// from sprite atlases (one picture, many named frames) or stand for a whole picture.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                    // in pixels of the texture, origin at its lower-left corner
    glm::vec2 pivot{0.5f, 0.5f};  // inside the rectangle, 0..1 from its lower-left corner

    // The rectangle in texture coordinates (0..1).
    Rect uv() const {
        if (!texture || texture->width() <= 0 || texture->height() <= 0) return Rect::unit();
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
};

}  // namespace engine
