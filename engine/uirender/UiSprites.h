#pragma once
// Toolkit sprites from the renderer's textures and the resources' sprites. The toolkit's sprite
// holds the same Texture the renderer uploads on first use, so a picture reaches the GPU simply by
// being drawn; these fill in the texture's size too, without which an atlas frame would show the
// whole atlas. Borders (left, bottom, right, top, in pixels) are for sliced images.

#include <memory>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {

class UiSprites {
  public:
    // Null for a null sprite.
    static ui::SpriteRef fromSprite(const std::shared_ptr<Sprite>& sprite,
                                    glm::vec4 border = glm::vec4(0.0f));
    // The whole texture; null for a null texture.
    static ui::SpriteRef fromTexture(const std::shared_ptr<Texture>& texture,
                                     glm::vec4 border = glm::vec4(0.0f));
    // A picture ("Folder/Name") or an atlas frame ("SpriteAtlas/Atlas:frame") of the resources;
    // null (and the resources' log line) when it cannot be loaded.
    static ui::SpriteRef load(std::string_view path, glm::vec4 border = glm::vec4(0.0f));
};

}  // namespace engine
