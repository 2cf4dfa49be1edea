#pragma once
// Templates load pictures as resource sprites, interface images draw toolkit sprites; this turns
// the one into the other (same texture, rectangle and pivot) through the interface renderer.

#include <memory>

#include "engine/core/Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/uirender/UiSprites.h"

namespace BaseFramework::UI {

inline engine::ui::SpriteRef ToUiSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    return engine::UiSprites::fromSprite(sprite);
}

}  // namespace BaseFramework::UI
