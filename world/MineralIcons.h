#pragma once
// The pictures and prices the floating indicators show for a mineral kind and for gold.

#include <string>

#include "bignum/BigInt.h"
#include "engine/ui/Sprite.h"

class MineralIcons {
  public:
    MineralIcons() = delete;
    // The kind's icon in "ItemAtlas" (named by its IconID); null for an unknown kind.
    static engine::ui::SpriteRef Icon(int mineralEnum);
    static engine::ui::SpriteRef GoldIcon();
    // What one unit of the kind sells for; 0 for an unknown kind.
    static BigInt Price(int mineralEnum);
};
