/*
 * Describes the effect components to the engine's ComponentRegistry, giving each a type name and
 * tying field names to the members they fill. One function defines them all in a single pass, and
 * a lookup at its start makes repeated calls harmless. A limit such as atLeast follows the field
 * it belongs to, so the order within each chain matters.
 */
#include "framework/effect/EffectComponents.h"

#include <vector>

#include "engine/registry/UiSpriteCodec.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/effect/EffectRotate.h"
#include "framework/effect/EffectSpin.h"
#include "framework/effect/FrameAnimation.h"
#include "framework/effect/ScrollUV.h"
#include "framework/effect/SequenceFrameAnim.h"
#include "framework/effect/SingleSequenceFrameAnim.h"
#include "framework/effect/UVChainLightning.h"

namespace BaseFramework {

void RegisterEffectComponents() {
    using engine::ComponentRegistry;
    // FrameAnimation stands for the whole set: once it is found, none of the definitions below
    // run, so it must not be defined separately elsewhere beforehand.
    if (ComponentRegistry::find<FrameAnimation>()) return;

    ComponentRegistry::define<FrameAnimation>("FrameAnimation")
        .field("spts", &FrameAnimation::spts)
        .field("frameRate", &FrameAnimation::frameRate)
        .atLeast(1)
        .field("isAutoPlay", &FrameAnimation::isAutoPlay)
        .field("loopInterval", &FrameAnimation::loopInterval)
        .atLeast(0)
        .field("delay", &FrameAnimation::delay)
        .atLeast(0)
        .field("loop", &FrameAnimation::loop);

    // The registered strings are the names templates use, so renaming a member here need not
    // change its string, while changing a string breaks the templates that use it.
    ComponentRegistry::define<SingleSequenceFrameAnim>("SingleSequenceFrameAnim")
        .field("Source", &SingleSequenceFrameAnim::Source)
        .field("mFrame", &SingleSequenceFrameAnim::mFrame)
        .atLeast(1)
        .field("playingAnim", &SingleSequenceFrameAnim::playingAnim);

    ComponentRegistry::define<SequenceFrameAnim>("SequenceFrameAnim")
        .field("showTime", &SequenceFrameAnim::showTime);

    // The mode is given by name rather than by number, so a new LightningBoltMode value needs its
    // own entry here before a template can choose it.
    ComponentRegistry::define<UVChainLightning>("UVChainLightning")
        .field("segment", &UVChainLightning::segment)
        .field("multDuration", &UVChainLightning::multDuration)
        .field("onceDuration", &UVChainLightning::onceDuration)
        .atLeast(0)
        .field("chaosFactor", &UVChainLightning::chaosFactor)
        .field("matTextureRows", &UVChainLightning::matTextureRows)
        .field("matTextureColumns", &UVChainLightning::matTextureColumns)
        .enumField("animationMode", &UVChainLightning::animationMode,
                   {{"None", LightningBoltMode::None},
                    {"Random", LightningBoltMode::Random},
                    {"Loop", LightningBoltMode::Loop},
                    {"PingPong", LightningBoltMode::PingPong}})
        .field("startPoint", &UVChainLightning::startPoint)
        .field("endPoint", &UVChainLightning::endPoint);

    ComponentRegistry::define<ScrollUV>("ScrollUV").field("speed", &ScrollUV::speed);

    // It has nothing to tune, as the angle is drawn anew on each enabling, but it still needs a
    // definition to be found by name.
    ComponentRegistry::define<EffectRotate>("EffectRotate");

    // The speeds have no lower limit, since a negative one turns the other way. A spinInTime of 0
    // is allowed and gives the steady speed from the start: at endSpeed 90, two seconds turn 180
    // degrees. With the defaults (1080, 90, 0.8) the spin-in adds 990 * 0.8 / 3 = 264 degrees,
    // making 444.
    ComponentRegistry::define<EffectSpin>("EffectSpin")
        .field("startSpeed", &EffectSpin::startSpeed)
        .field("endSpeed", &EffectSpin::endSpeed)
        .field("spinInTime", &EffectSpin::spinInTime)
        .atLeast(0);
}

}  // namespace BaseFramework
