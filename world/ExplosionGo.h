#pragma once
// The visible burst of an exploding bomb; pooled. It has no game behaviour: it only swells and
// fades out over its first moments each time it is shown, so a blast reads as a blast.

#include "framework/monopool/MonoRecycleItem.h"

class ExplosionGo : public BaseFramework::MonoRecycleItem<ExplosionGo> {
  public:
    static constexpr const char* kPoolName = "ExplosionGo";
    static constexpr const char* kPoolFolder = "PoolPrototype/Bomb";
    static constexpr float kSwell = 0.12f;  // seconds to full size
    static constexpr float kFade = 0.55f;   // seconds until gone

    static void RegisterTemplateFields();

    void OnEnable() override;
    void Update() override;

  private:
    double shownAt_ = 0;
};
