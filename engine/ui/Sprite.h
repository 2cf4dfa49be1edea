#pragma once
// A picture on part of a texture, as images draw it: the texture, the pixel rectangle it occupies
// (bottom-left origin), the pivot (0..1 of the rectangle) and the nine-slice border in pixels
// (left, bottom, right, top). The resources module fills these in from atlases; the toolkit only
// reads them. Images share sprites through SpriteRef.

#include <memory>
#include <string>

#include "engine/ui/UiTypes.h"

namespace engine::ui {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    glm::vec2 textureSize{0.0f};  // pixels of the whole texture
    Rect rect;                    // pixels on the texture
    glm::vec2 pivot{0.5f};
    glm::vec4 border{0.0f};

    // The sprite's part of the texture in texture coordinates; the whole texture when its size is
    // unknown.
    Rect uvRect() const {
        if (textureSize.x <= 0 || textureSize.y <= 0) return {0, 0, 1, 1};
        return {rect.x / textureSize.x, rect.y / textureSize.y, rect.width / textureSize.x,
                rect.height / textureSize.y};
    }
    glm::vec2 size() const { return rect.size(); }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
