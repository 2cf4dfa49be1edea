/*
 * Turns the renderer's textures and the resources' sprites into toolkit sprites that share the
 * same texture object; loading by path goes through the sprite conversion, whose null check also
 * covers a failed load.
 */
#include "engine/uirender/UiSprites.h"

#include "engine/resources/Resources.h"

namespace engine {

ui::SpriteRef UiSprites::fromSprite(const std::shared_ptr<Sprite>& sprite, glm::vec4 border) {
    if (!sprite) return nullptr;
    auto out = std::make_shared<ui::Sprite>();
    out->name = sprite->name;
    out->texture = sprite->texture;
    // A sprite without a texture is still converted, but its texture size stays at the toolkit's
    // default.
    if (sprite->texture)
        out->textureSize = {static_cast<float>(sprite->texture->width()),
                            static_cast<float>(sprite->texture->height())};
    out->rect = {sprite->rect.x, sprite->rect.y, sprite->rect.width, sprite->rect.height};
    out->pivot = sprite->pivot;
    out->border = border;
    return out;
}

ui::SpriteRef UiSprites::fromTexture(const std::shared_ptr<Texture>& texture, glm::vec4 border) {
    if (!texture) return nullptr;
    auto out = std::make_shared<ui::Sprite>();
    out->name = texture->name();
    out->texture = texture;
    glm::vec2 size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    out->textureSize = size;
    // A 256 by 128 texture gives the rect {0, 0, 256, 128}; the pivot keeps its default.
    out->rect = {0, 0, size.x, size.y};
    out->border = border;
    return out;
}

ui::SpriteRef UiSprites::load(std::string_view path, glm::vec4 border) {
    return fromSprite(Resources::load<Sprite>(path), border);
}

}  // namespace engine
