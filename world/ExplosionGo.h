#pragma once
// The visible burst of an exploding bomb; pooled, no behaviour of its own.

#include "framework/monopool/MonoRecycleItem.h"

class ExplosionGo : public BaseFramework::MonoRecycleItem<ExplosionGo> {
  public:
    static constexpr const char* kPoolName = "ExplosionGo";
    static constexpr const char* kPoolFolder = "PoolPrototype/Bomb";

    static void RegisterTemplateFields();
};
