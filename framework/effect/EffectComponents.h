#pragma once
// Makes the framework's effect components loadable from templates: FrameAnimation,
// SingleSequenceFrameAnim, SequenceFrameAnim, UVChainLightning, ScrollUV, EffectRotate and
// EffectSpin.
// game/GameComponents.cpp calls it once with every other module's registration; later calls do
// nothing.

namespace BaseFramework {

void RegisterEffectComponents();

}  // namespace BaseFramework
