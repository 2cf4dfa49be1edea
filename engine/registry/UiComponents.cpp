// The interface toolkit: the rectangle transform (a transform kind: a node lists it among its
// components to become an interface object), canvases, pictures, texts, widgets, scroll views,
// fitters, layout groups, masks and the event system. Widgets name the graphic and rectangles
// they drive by path in the same template, so every copy drives its own. An image's kind is
// "imageType", as "type" names the component itself.

#include "engine/registry/EngineComponents.h"
#include "engine/registry/UiSpriteCodec.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/uirender/OverlayCamera.h"
#include "engine/uirender/WorldCanvasRenderer.h"

namespace engine {

// The toolkit's small value types, each an object of optional keys; a missing key keeps the
// class's default, an unknown one fails.
namespace registry_detail {

// Reads and writes a struct S as a JSON object, driven by a table of members that each caller
// passes in. The codec itself holds no state, so a new value type needs only its own table and two
// forwarding functions.
template <class S>
struct ObjectCodec : ValueCodec {
    // One JSON key with the two functions that move its value in and out of an S. The
    // std::function wrappers hide the member's type, so members of different types fit in one
    // vector. The key is a bare pointer and is not copied: it must outlive the table, as the
    // string literals used below do.
    struct Member {
        const char* key;
        std::function<void(S&, const nlohmann::json&, const ReadContext&)> read;
        std::function<nlohmann::json(const S&, const WriteContext&)> write;
    };
    // V is deduced from the member pointer, and the codec follows from V unless the caller passes
    // another, as the colour members below do. The default needs a FieldCodec for V that is
    // visible where the table is built.
    template <class V, class Codec = FieldCodec<V>>
    static Member member(const char* key, V S::*m, Codec codec = {}) {
        // The member pointer and the codec are captured by value, because both closures are called
        // long after this function has returned. The captured codec is const inside them, so its
        // read and write must be static or const.
        return {key,
                [m, codec](S& s, const nlohmann::json& j, const ReadContext& c) { s.*m = codec.read(j, c); },
                [m, codec](const S& s, const WriteContext& w) { return codec.write(s.*m, w); }};
    }
    // Walks the keys of the JSON, not the member table. That is how an unknown key is noticed and
    // how a missing one is simply never touched. For padding, {"left": 4} sets left to 4 and
    // leaves right, top and bottom as S{} made them.
    static S read(const nlohmann::json& j, const ReadContext& c, const std::vector<Member>& members) {
        // An empty object passes and yields plain defaults; null, an array or a bare number is
        // refused here, before items() is asked for keys.
        if (!j.is_object()) c.fail("expected an object");
        S out{};
        for (auto& [key, value] : j.items()) {
            const Member* found = nullptr;
            for (const Member& m : members)
                if (key == m.key) found = &m;
            // The fail call below must not return, since found is dereferenced right after this
            // block. The message lists every accepted key in table order, for padding "left,
            // right, top, bottom".
            if (!found) {
                std::string keys;
                for (const Member& m : members) keys += (keys.empty() ? "" : ", ") + std::string(m.key);
                c.at(key).fail("unknown key \"" + key + "\" (expected " + keys + ")");
            }
            // The context is extended by the key, so an error inside the value is reported against
            // that member and not against the whole object.
            found->read(out, value, c.at(key));
        }
        return out;
    }
    // Writes each member in the table, those still at their defaults included, so the output shows
    // the full value and not just what a template had set.
    static nlohmann::json write(const S& s, const WriteContext& w, const std::vector<Member>& members) {
        // Starts as an object and not as null, so even an empty member table would give {}, which
        // read accepts.
        nlohmann::json out = nlohmann::json::object();
        for (const Member& m : members) out[m.key] = m.write(s, w);
        return out;
    }
};

// Passed by hand for colour members, where it takes the place of the default codec. It plays the
// part that colorField and colorProperty play for components.
struct ColorCodec : ValueCodec {
    static Color read(const nlohmann::json& j, const ReadContext& c) {
        Color v;
        std::string why;
        // readColor reports trouble through its result and the text in why; this turns that into a
        // failure at the current place in the template.
        if (!JsonValues::readColor(j, v, why)) c.fail(why);
        return v;
    }
    static nlohmann::json write(const Color& v, const WriteContext&) { return JsonValues::write(v); }
};

}  // namespace registry_detail

// With this specialization, a ColorBlock member can be registered through a plain field call, as
// selectableFields does with "colors". It has to be declared before the first use that would
// instantiate the general template for this type, so it must stay above the registrations.
template <>
struct FieldCodec<ui::ColorBlock> : ValueCodec {
    using O = registry_detail::ObjectCodec<ui::ColorBlock>;
    static constexpr const char* kind = "colorBlock";
    static const std::vector<O::Member>& members() {
        using registry_detail::ColorCodec;
        using ui::ColorBlock;
        // Built on the first call and then shared by read and write, so the two agree on the keys.
        // The last two members name no codec and take the default one for their type. A member
        // added to the struct stays unknown to templates until it gets a line here.
        static const std::vector<O::Member> m = {
            O::member("normalColor", &ColorBlock::normalColor, ColorCodec{}),
            O::member("highlightedColor", &ColorBlock::highlightedColor, ColorCodec{}),
            O::member("pressedColor", &ColorBlock::pressedColor, ColorCodec{}),
            O::member("selectedColor", &ColorBlock::selectedColor, ColorCodec{}),
            O::member("disabledColor", &ColorBlock::disabledColor, ColorCodec{}),
            O::member("colorMultiplier", &ColorBlock::colorMultiplier),
            O::member("fadeDuration", &ColorBlock::fadeDuration),
        };
        return m;
    }
    static ui::ColorBlock read(const nlohmann::json& j, const ReadContext& c) {
        return O::read(j, c, members());
    }
    static nlohmann::json write(const ui::ColorBlock& v, const WriteContext& w) {
        return O::write(v, w, members());
    }
};

// The same pattern as the colour block, for the sprites that the SpriteSwap transition can show. A
// template may name just one of them; the others then keep the struct's defaults.
template <>
struct FieldCodec<ui::SpriteState> : ValueCodec {
    using O = registry_detail::ObjectCodec<ui::SpriteState>;
    static constexpr const char* kind = "spriteState";
    static const std::vector<O::Member>& members() {
        using ui::SpriteState;
        // No codec is named here, so each member's declared type selects the one that reads its
        // sprite.
        static const std::vector<O::Member> m = {
            O::member("highlightedSprite", &SpriteState::highlightedSprite),
            O::member("pressedSprite", &SpriteState::pressedSprite),
            O::member("selectedSprite", &SpriteState::selectedSprite),
            O::member("disabledSprite", &SpriteState::disabledSprite),
        };
        return m;
    }
    static ui::SpriteState read(const nlohmann::json& j, const ReadContext& c) {
        return O::read(j, c, members());
    }
    static nlohmann::json write(const ui::SpriteState& v, const WriteContext& w) {
        return O::write(v, w, members());
    }
};

// Padding is written as named sides, not as an array, so the order in a template does not matter:
// {"top": 2, "left": 4} and {"left": 4, "top": 2} read the same.
template <>
struct FieldCodec<ui::Padding> : ValueCodec {
    using O = registry_detail::ObjectCodec<ui::Padding>;
    static constexpr const char* kind = "padding";
    static const std::vector<O::Member>& members() {
        using ui::Padding;
        static const std::vector<O::Member> m = {
            O::member("left", &Padding::left),
            O::member("right", &Padding::right),
            O::member("top", &Padding::top),
            O::member("bottom", &Padding::bottom),
        };
        return m;
    }
    static ui::Padding read(const nlohmann::json& j, const ReadContext& c) {
        return O::read(j, c, members());
    }
    static nlohmann::json write(const ui::Padding& v, const WriteContext& w) {
        return O::write(v, w, members());
    }
};

namespace registry_detail {
namespace {

using namespace engine::ui;

// One table for both the child alignment of layout groups and the alignment of texts, so the two
// accept the same names. It is filled during static initialization, so the registrations that use
// it must not run from another file's static initializer, where it might still be empty.
const std::vector<std::pair<std::string, TextAnchor>> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

// The fields that images and texts have in common; T has to derive from Graphic. They go through
// setters, unlike many of the layout fields, which are written directly.
template <class T>
ComponentTypeBuilder<T>& graphicFields(ComponentTypeBuilder<T>& b) {
    return b.colorProperty("color", &Graphic::color, &Graphic::setColor)
        .property("raycastTarget", &Graphic::raycastTarget, &Graphic::setRaycastTarget)
        .property("material", &Graphic::material, &Graphic::setMaterial);
}

// The fields that buttons and sliders have in common; T has to derive from Selectable. The colours
// and the sprite state are each read as a whole new value: a "colors" object with only
// pressedColor starts from a default ColorBlock, so its other colours come from there and not from
// what the component held before.
template <class T>
ComponentTypeBuilder<T>& selectableFields(ComponentTypeBuilder<T>& b) {
    return b.property("interactable", &Selectable::interactable, &Selectable::setInteractable)
        .enumField("transition", &Selectable::transition,
                   {{"None", Transition::None},
                    {"ColorTint", Transition::ColorTint},
                    {"SpriteSwap", Transition::SpriteSwap}})
        .enumField("navigation", &Selectable::navigation,
                   {{"None", NavigationMode::None}, {"Automatic", NavigationMode::Automatic}})
        .field("colors", &Selectable::colors)
        .field("spriteState", &Selectable::spriteState)
        .property("targetGraphic", &Selectable::targetGraphic, &Selectable::setTargetGraphic);
}

// Shared by the row, column and grid groups. Spacing is left out because the grid declares its
// own, separate from the one that rows and columns share.
template <class T>
ComponentTypeBuilder<T>& layoutGroupFields(ComponentTypeBuilder<T>& b) {
    return b.field("padding", &LayoutGroup::padding)
        .enumField("childAlignment", &LayoutGroup::childAlignment, kAnchors);
}

// Registers a row or a column under the given template name. Both take the same fields, all
// declared on their common base, so a field added here appears in both.
template <class T>
void rowOrColumn(const char* name) {
    // Kept in a variable because layoutGroupFields takes its builder by non-const reference; the
    // result of define could not be passed to it directly.
    auto b = ComponentRegistry::define<T>(name);
    layoutGroupFields(b)
        .field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

// Registers what places or sizes rectangles. RectTransform goes through defineTransform, the
// others through define as ordinary components.
void registerLayout() {
    // Anchors and pivot before the size and position, which are relative to them.
    ComponentRegistry::defineTransform<RectTransform>("RectTransform")
        .property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);

    // The two axes are set independently and take the same three modes, so a text box can keep its
    // width with Unconstrained and follow its content in height with PreferredSize.
    ComponentRegistry::define<ContentSizeFitter>("ContentSizeFitter")
        .enumField("horizontalFit", &ContentSizeFitter::horizontalFit,
                   {{"Unconstrained", FitMode::Unconstrained},
                    {"MinSize", FitMode::MinSize},
                    {"PreferredSize", FitMode::PreferredSize}})
        .enumField("verticalFit", &ContentSizeFitter::verticalFit,
                   {{"Unconstrained", FitMode::Unconstrained},
                    {"MinSize", FitMode::MinSize},
                    {"PreferredSize", FitMode::PreferredSize}});
    // No limits are declared for these sizes, so a negative number in a template is not turned
    // away by a range check here.
    ComponentRegistry::define<LayoutElement>("LayoutElement")
        .field("ignoreLayout", &LayoutElement::ignoreLayout)
        .field("minWidth", &LayoutElement::minWidth)
        .field("minHeight", &LayoutElement::minHeight)
        .field("preferredWidth", &LayoutElement::preferredWidth)
        .field("preferredHeight", &LayoutElement::preferredHeight)
        .field("flexibleWidth", &LayoutElement::flexibleWidth)
        .field("flexibleHeight", &LayoutElement::flexibleHeight);
    rowOrColumn<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    rowOrColumn<VerticalLayoutGroup>("VerticalLayoutGroup");
    // The grid does not use rowOrColumn: its spacing is a member of GridLayoutGroup, and it adds a
    // cell size, a start corner and axis, and a constraint. The closing limit applies to
    // constraintCount alone, so a count of 0 is out of range whichever constraint is chosen.
    auto grid = ComponentRegistry::define<GridLayoutGroup>("GridLayoutGroup");
    layoutGroupFields(grid)
        .field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .enumField("startCorner", &GridLayoutGroup::startCorner,
                   {{"UpperLeft", GridCorner::UpperLeft},
                    {"UpperRight", GridCorner::UpperRight},
                    {"LowerLeft", GridCorner::LowerLeft},
                    {"LowerRight", GridCorner::LowerRight}})
        .enumField("startAxis", &GridLayoutGroup::startAxis,
                   {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}})
        .enumField("constraint", &GridLayoutGroup::constraint,
                   {{"Flexible", GridConstraint::Flexible},
                    {"FixedColumnCount", GridConstraint::FixedColumnCount},
                    {"FixedRowCount", GridConstraint::FixedRowCount}})
        .field("constraintCount", &GridLayoutGroup::constraintCount)
        .atLeast(1);
}

// Registers the canvas and the components that go with it: its drawing, scaling, group settings
// and clipping, and the event system. Canvas and CanvasGroup are set through setters, while
// CanvasScaler and EventSystem have their fields written directly.
void registerCanvas() {
    ComponentRegistry::define<Canvas>("Canvas")
        .enumProperty(
            "renderMode", &Canvas::renderMode, &Canvas::setRenderMode,
            {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}})
        .property("sortingOrder", &Canvas::sortingOrder, &Canvas::setSortingOrder)
        .property("overrideSorting", &Canvas::overrideSorting, &Canvas::setOverrideSorting);
    // Draws a world-space canvas with the scene (it makes its canvas a world-space one).
    ComponentRegistry::define<WorldCanvasRenderer>("WorldCanvasRenderer");
    // Has no fields to set, but still needs its line here: defining the name is what lets a
    // template list the component.
    ComponentRegistry::define<OverlayCamera>("OverlayCamera");
    // The fields of both scale modes are always accepted, whichever mode is chosen, so a template
    // may give a constantScaleFactor next to ScaleWithScreenSize. Only matchWidthOrHeight has a
    // range, from 0 to 1.
    ComponentRegistry::define<CanvasScaler>("CanvasScaler")
        .enumField("uiScaleMode", &CanvasScaler::uiScaleMode,
                   {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                    {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
        .enumField("screenMatchMode", &CanvasScaler::screenMatchMode,
                   {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                    {"Expand", ScreenMatchMode::Expand},
                    {"Shrink", ScreenMatchMode::Shrink}})
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .within(0, 1)
        .field("constantScaleFactor", &CanvasScaler::constantScaleFactor);
    // The range on alpha is checked for the template's value, so 1.5 is out of range here whatever
    // the setter itself would do with it.
    ComponentRegistry::define<CanvasGroup>("CanvasGroup")
        .property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
        .within(0, 1)
        .property("interactable", &CanvasGroup::interactable, &CanvasGroup::setInteractable)
        .property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::setBlocksRaycasts)
        .property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                  &CanvasGroup::setIgnoreParentGroups);
    ComponentRegistry::define<RectMask2D>("RectMask2D");
    ComponentRegistry::define<EventSystem>("EventSystem")
        .field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .atLeast(0)
        .field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
}

// Registers images and texts. Everything here goes through a setter, the shared graphic fields
// included, so a new field that has a setter should be added as a property and not as a direct
// field.
void registerGraphics() {
    // The fill fields are accepted for each image type, not just for Filled. The limit on
    // fillOrigin is the same 0 to 3 for all fill methods, so this check does not depend on
    // fillMethod or on the order of the two.
    auto image = ComponentRegistry::define<Image>("Image");
    graphicFields(image)
        .property("sprite", &Image::sprite, &Image::setSprite)
        .enumProperty(
            "imageType", &Image::type, &Image::setType,
            {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}})
        .property("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect)
        .enumProperty("fillMethod", &Image::fillMethod, &Image::setFillMethod,
                      {{"Horizontal", FillMethod::Horizontal},
                       {"Vertical", FillMethod::Vertical},
                       {"Radial90", FillMethod::Radial90},
                       {"Radial180", FillMethod::Radial180},
                       {"Radial360", FillMethod::Radial360}})
        .property("fillOrigin", &Image::fillOrigin, &Image::setFillOrigin)
        .within(0, 3)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .within(0, 1)
        .property("fillClockwise", &Image::fillClockwise, &Image::setFillClockwise);

    // The alignment takes its names from kAnchors, the same ones the layout groups use. A fontSize
    // of 0 is within its limit; lineSpacing has none.
    auto text = ComponentRegistry::define<Text>("Text");
    graphicFields(text)
        .property("font", &Text::font, &Text::setFont)
        .property("fontSize", &Text::fontSize, &Text::setFontSize)
        .atLeast(0)
        .enumProperty("fontStyle", &Text::fontStyle, &Text::setFontStyle,
                      {{"Normal", FontStyle::Normal},
                       {"Bold", FontStyle::Bold},
                       {"Italic", FontStyle::Italic},
                       {"BoldAndItalic", FontStyle::BoldAndItalic}})
        .enumProperty("alignment", &Text::alignment, &Text::setAlignment, kAnchors)
        .property("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing)
        .enumProperty("horizontalOverflow", &Text::horizontalOverflow, &Text::setHorizontalOverflow,
                      {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})
        .enumProperty("verticalOverflow", &Text::verticalOverflow, &Text::setVerticalOverflow,
                      {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}})
        .property("supportRichText", &Text::supportRichText, &Text::setSupportRichText)
        .property("text", &Text::text, &Text::setText);
}

void registerWidgets() {
    // A button adds no fields of its own to the shared ones, so the builder is made only to be
    // handed on.
    auto button = ComponentRegistry::define<Button>("Button");
    selectableFields(button);

    // The range before the value, which it limits; the value is set without a change report.
    auto slider = ComponentRegistry::define<Slider>("Slider");
    // Take a template with minValue 0, maxValue 10 and value 7: the 7 is set once the 10 is in
    // place. With value listed earlier, the range the slider started with would limit it instead.
    // Keep value last when adding fields that affect it.
    selectableFields(slider)
        .property("minValue", &Slider::minValue, &Slider::setMinValue)
        .property("maxValue", &Slider::maxValue, &Slider::setMaxValue)
        .property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
        .enumProperty("direction", &Slider::direction, &Slider::setDirection,
                      {{"LeftToRight", SliderDirection::LeftToRight},
                       {"RightToLeft", SliderDirection::RightToLeft},
                       {"BottomToTop", SliderDirection::BottomToTop},
                       {"TopToBottom", SliderDirection::TopToBottom}})
        .property("fillRect", &Slider::fillRect, &Slider::setFillRect)
        .property("handleRect", &Slider::handleRect, &Slider::setHandleRect)
        .property("value", &Slider::value, &Slider::setValueWithoutNotify);

    // The content and viewport go through setters, while the scrolling options are written
    // directly. The decelerationRate must lie between 0 and 1 and elasticity may not be negative;
    // scrollSensitivity has no limit, so a negative one passes.
    ComponentRegistry::define<ScrollRect>("ScrollRect")
        .property("content", &ScrollRect::content, &ScrollRect::setContent)
        .property("viewport", &ScrollRect::viewport, &ScrollRect::setViewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .enumField("movementType", &ScrollRect::movementType,
                   {{"Unrestricted", MovementType::Unrestricted},
                    {"Elastic", MovementType::Elastic},
                    {"Clamped", MovementType::Clamped}})
        .field("elasticity", &ScrollRect::elasticity)
        .atLeast(0)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .within(0, 1)
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

}  // namespace

// The four groups share no builders, so their order carries no dependency between them. A new
// interface component needs a line in one of them before templates can name it.
void registerUiComponents() {
    registerLayout();
    registerCanvas();
    registerGraphics();
    registerWidgets();
}

}  // namespace registry_detail
}  // namespace engine
