#pragma once
// The small golden pop over a mineral slot when a kind is collected for the first time: a pooled
// sequence-frame effect from "PoolPrototype/Expression/PlaceEffect" that plays once over the slot
// and goes back to its pool (the folder follows from the class name's "Effect_P_" prefix).
//   Effect_P_MineralPop::PopOver(slot);

#include "engine/core/Transform.h"
#include "framework/effect/FrameAniExpressionEffect.h"

class Effect_P_MineralPop : public BaseFramework::FrameAniExpressionEffect<Effect_P_MineralPop> {
  public:
    // Shows one pop centred on `slot`; null (logged) when the template is missing.
    static Effect_P_MineralPop* PopOver(engine::Transform* slot);

    static void RegisterTemplateFields();
};
