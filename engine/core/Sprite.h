#pragma once
// A picture on part of a texture: the texture, the pixel rectangle it occupies (lower-left origin,
// like texture coordinates), the pivot (0..1 of the rectangle from its lower-left corner) and the
// nine-slice border in pixels (left, bottom, right, top) for sliced images. Sprites come from
// sprite atlases (one picture, many named frames) or stand for a whole picture; interface images
// and floating texts draw them. The texture is only named here, so the interface toolkit uses
// sprites without the renderer.

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Rect.h"

namespace engine {

class Texture;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    glm::vec2 textureSize{0.0f};  // pixels of the whole texture, set with it
    Rect rect;                    // pixels on the texture
    glm::vec2 pivot{0.5f};
    glm::vec4 border{0.0f};

    // The sprite's part of the texture in texture coordinates; the whole texture when its size is
    // unknown.
    Rect uvRect() const {
        if (textureSize.x <= 0 || textureSize.y <= 0) return Rect::unit();
        return {rect.x / textureSize.x, rect.y / textureSize.y, rect.width / textureSize.x,
                rect.height / textureSize.y};
    }
    glm::vec2 size() const { return rect.size(); }
};

}  // namespace engine
