/*
 * Ties text names to C++ component types and their settable members, so that a template can name a
 * component and give values by key. The work is one pass through RegisterUiComponents: each define
 * call opens an entry for a type, and the calls chained to it add that type's keys. A key reaches
 * its member directly through a member pointer, or through a getter and setter pair where the
 * value sits deeper or a write has to run code. The only state kept here is the flag that limits
 * the pass to one run.
 */
#include "framework/ui/UiComponents.h"

#include "engine/core/Layers.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/ui/dialog/DialogRoot.h"
#include "framework/ui/screen/SafeAreaFit.h"
#include "framework/ui/screen/ScreenFit.h"
#include "framework/ui/trigger/LimitDragMoveEventTrigger.h"
#include "framework/ui/trigger/LongPressClickEventTrigger.h"
#include "framework/ui/trigger/LongPressEventTrigger.h"
#include "framework/ui/trigger/MultClickEventTrigger.h"
#include "framework/ui/widget/BetterSlider.h"
#include "framework/ui/widget/ButtonLongPress.h"
#include "framework/ui/widget/ColoredTape.h"
#include "framework/ui/widget/JellyButton.h"
#include "framework/ui/widget/OutlineEx.h"
#include "framework/ui/widget/TwoStatusButton.h"

namespace BaseFramework::UI {

void RegisterUiComponents() {
    // The flag is set before the first definition, so a call made while the pass is still running
    // returns at once, and a pass cut short by an exception is not repeated. It is a plain bool
    // without a lock: call this from one thread at a time.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::ComponentRegistry;
    engine::Tags::define("NoGray");  // text and images that keep their colour when a widget greys out
    ComponentRegistry::define<DialogRoot>("DialogRoot");

    // pointer triggers
    ComponentRegistry::define<CustomEventTrigger>("CustomEventTrigger");
    // The switch is bound to accessor functions, so writing the key runs setEnableDragMove instead
    // of storing into a member.
    ComponentRegistry::define<DragMoveEventTrigger>("DragMoveEventTrigger")
        .property<bool>("enableDragMove", &DragMoveEventTrigger::enableDragMove,
                        &DragMoveEventTrigger::setEnableDragMove);
    // Nothing in this chain refers to the DragMoveEventTrigger entry, so enableDragMove is listed
    // again beside the limits.
    ComponentRegistry::define<LimitDragMoveEventTrigger>("LimitDragMoveEventTrigger")
        .property<bool>("enableDragMove", &LimitDragMoveEventTrigger::enableDragMove,
                        &LimitDragMoveEventTrigger::setEnableDragMove)
        .field("freezeX", &LimitDragMoveEventTrigger::freezeX)
        .field("freezeY", &LimitDragMoveEventTrigger::freezeY)
        .field("barrierX", &LimitDragMoveEventTrigger::barrierX)
        .field("barrierY", &LimitDragMoveEventTrigger::barrierY)
        .field("isLocalBarrier", &LimitDragMoveEventTrigger::isLocalBarrier);
    // The time lies inside the longPress member, and a C++ member pointer cannot name a member of
    // a member, so two lambdas reach through it.
    ComponentRegistry::define<LongPressEventTrigger>("LongPressEventTrigger")
        .property<float>(
            "pressTriggerTime", [](const LongPressEventTrigger& t) { return t.longPress.pressTriggerTime; },
            [](LongPressEventTrigger& t, float v) { t.longPress.pressTriggerTime = v; });
    // The keys drop the leading underscore of the members: needClickCount reads and writes
    // multClick._needClickCount.
    ComponentRegistry::define<MultClickEventTrigger>("MultClickEventTrigger")
        .property<int>(
            "needClickCount", [](const MultClickEventTrigger& t) { return t.multClick._needClickCount; },
            [](MultClickEventTrigger& t, int v) { t.multClick._needClickCount = v; })
        .property<int>(
            "maxClickDeltaTime",
            [](const MultClickEventTrigger& t) { return t.multClick._maxClickDeltaTime; },
            [](MultClickEventTrigger& t, int v) { t.multClick._maxClickDeltaTime = v; });
    // Carries both parts, so it offers the long-press key and the two click keys together; the
    // lambdas are written again because they take this type.
    ComponentRegistry::define<LongPressClickEventTrigger>("LongPressClickEventTrigger")
        .property<float>(
            "pressTriggerTime",
            [](const LongPressClickEventTrigger& t) { return t.longPress.pressTriggerTime; },
            [](LongPressClickEventTrigger& t, float v) { t.longPress.pressTriggerTime = v; })
        .property<int>(
            "needClickCount", [](const LongPressClickEventTrigger& t) { return t.multClick._needClickCount; },
            [](LongPressClickEventTrigger& t, int v) { t.multClick._needClickCount = v; })
        .property<int>(
            "maxClickDeltaTime",
            [](const LongPressClickEventTrigger& t) { return t.multClick._maxClickDeltaTime; },
            [](LongPressClickEventTrigger& t, int v) { t.multClick._maxClickDeltaTime = v; });

    // buttons and widgets
    ComponentRegistry::define<ButtonLongPress>("ButtonLongPress")
        .field("holdTime", &ButtonLongPress::holdTime)
        .field("isRepeat", &ButtonLongPress::isRepeat)
        .field("acc", &ButtonLongPress::acc)
        .field("repeatRate", &ButtonLongPress::repeatRate)
        .field("minRate", &ButtonLongPress::minRate)
        .field("factor", &ButtonLongPress::factor);
    // Key strings are separate from the C++ names: renaming a member leaves its key, and templates
    // that use it, unchanged as long as the string stays.
    ComponentRegistry::define<JellyButton>("JellyButton")
        .field("pointDownScale", &JellyButton::pointDownScale)
        .field("pointDownScaleTime", &JellyButton::pointDownScaleTime)
        .field("time", &JellyButton::time)
        .field("decreaseTime", &JellyButton::decreaseTime)
        .field("shrink", &JellyButton::shrink)
        .field("increaseShrink", &JellyButton::increaseShrink)
        .field("expand", &JellyButton::expand)
        .field("decreaseExpand", &JellyButton::decreaseExpand);
    ComponentRegistry::define<TwoStatusButton>("TwoStatusButton")
        .field("isActive", &TwoStatusButton::isActive)
        .property<std::shared_ptr<engine::Sprite>>(
            "inactiveSprite", [](const TwoStatusButton& b) { return b.inactiveSpriteAsset(); },
            [](TwoStatusButton& b, std::shared_ptr<engine::Sprite> s) {
                // The pointer arrives by value and is moved on, which saves a second change of its
                // reference count.
                b.setInactiveSpriteAsset(std::move(s));
            });
    ComponentRegistry::define<BetterSlider>("BetterSlider")
        .field("minThreshold", &BetterSlider::minThreshold);
    // tapeDirection is given as text, and a new DrawDirection value needs its own pair here before
    // a template can name it.
    ComponentRegistry::define<ColoredTape>("ColoredTape")
        .enumField("tapeDirection", &ColoredTape::tapeDirection,
                   {{"Vertical", ColoredTape::DrawDirection::Vertical},
                    {"Horizontal", ColoredTape::DrawDirection::Horizontal}})
        .field("colors", &ColoredTape::colors);
    ComponentRegistry::define<OutlineEx>("OutlineEx")
        .colorField("OutlineColor", &OutlineEx::OutlineColor)
        .field("OutlineWidth", &OutlineEx::OutlineWidth)
        .field("Spacing", &OutlineEx::Spacing);

    // screen fitting
    using Fit = ScreenFit::FitType;
    // The key "auto" maps to autoMatch, since auto is a reserved word in C++ and cannot name a
    // member. For fitType, the text "WidthSize" selects Fit::WidthSize.
    ComponentRegistry::define<ScreenFit>("ScreenFit")
        .field("matchWidthOrHeight", &ScreenFit::matchWidthOrHeight)
        .field("auto", &ScreenFit::autoMatch)
        .enumField("fitType", &ScreenFit::fitType,
                   {{"ChangeScale", Fit::ChangeScale},
                    {"ChangeSize", Fit::ChangeSize},
                    {"WidthScale", Fit::WidthScale},
                    {"HeightScale", Fit::HeightScale},
                    {"WidthSize", Fit::WidthSize},
                    {"HeightSize", Fit::HeightSize}});
    // Defined by name alone: none of the ScreenFit keys are listed for this type.
    ComponentRegistry::define<ScreenFitSpecific>("ScreenFitSpecific");
    ComponentRegistry::define<SafeAreaFit>("SafeAreaFit");
}

}  // namespace BaseFramework::UI
