#pragma once
// Templates load pictures as resource sprites, interface images draw toolkit sprites; this turns
// the one into the other (same texture, rectangle and pivot).

#include <memory>

#include "engine/resources/Sprite.h"
#include "engine/ui/Sprite.h"

namespace BaseFramework::UI {

inline engine::ui::SpriteRef ToUiSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite) return nullptr;
    auto out = std::make_shared<engine::ui::Sprite>();
    out->name = sprite->name;
    out->texture = sprite->texture;
    if (sprite->texture)
        out->textureSize = {static_cast<float>(sprite->texture->width()),
                            static_cast<float>(sprite->texture->height())};
    out->rect = {sprite->rect.x, sprite->rect.y, sprite->rect.width, sprite->rect.height};
    out->pivot = sprite->pivot;
    return out;
}

}  // namespace BaseFramework::UI
