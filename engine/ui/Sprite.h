#pragma once
// The toolkit draws the engine's one sprite type; images share sprites through SpriteRef. The
// resources module fills sprites in from atlases; the toolkit only reads them.

#include <memory>

#include "engine/core/Sprite.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

using Sprite = engine::Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
