/*
 * Flattens a canvas subtree, depth first, into one list of 32-bit words that can be compared with
 * an earlier list. Each shown object writes its address, its placement, its components and then
 * its children; component() picks the values to write by the component's kind, which is worked out
 * once per class. Equality goes word by word, so the order of writing is part of the result, and a
 * setting that affects the drawing but is not written here would leave an outdated build in use.
 */
#include "engine/ui/CanvasState.h"

#include <bit>
#include <functional>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

std::uint64_t hashOf(std::string_view s) {
    return std::hash<std::string_view>{}(s);
}

enum class Kind : std::uint8_t {
    Other,
    Canvas,
    Group,
    Image,
    Text,
    OtherGraphic,
    Element,
    Fitter,
    Line,
    Grid,
    OtherLayout
};

// The first match wins, so derived classes are tested before their bases: with Graphic tested
// first, an Image would come out as OtherGraphic and make each capture that holds it incomplete.
// The same goes for the line and grid groups before LayoutGroup.
Kind classify(const Component* c) {
    if (componentCast<Canvas>(c)) return Kind::Canvas;
    if (componentCast<CanvasGroup>(c)) return Kind::Group;
    if (componentCast<Image>(c)) return Kind::Image;
    if (componentCast<Text>(c)) return Kind::Text;
    if (componentCast<Graphic>(c)) return Kind::OtherGraphic;
    if (componentCast<LayoutElement>(c)) return Kind::Element;
    if (componentCast<ContentSizeFitter>(c)) return Kind::Fitter;
    if (componentCast<HorizontalOrVerticalLayoutGroup>(c)) return Kind::Line;
    if (componentCast<GridLayoutGroup>(c)) return Kind::Grid;
    if (componentCast<LayoutGroup>(c)) return Kind::OtherLayout;
    return Kind::Other;
}

// The kind of a component, worked out once per class: the screens hold many classes, more than
// the casts' own memory keeps apart.
Kind kindOf(const Component* c) {
    static std::unordered_map<const std::type_info*, Kind> kinds;
    // The dereference makes typeid give the object's own class rather than Component, so each
    // derived class gets its own entry.
    const std::type_info* type = &typeid(*c);
    auto it = kinds.find(type);
    if (it == kinds.end()) it = kinds.emplace(type, classify(c)).first;
    return it->second;
}

}  // namespace

// The vector keeps its capacity, so an object captured again and again stops allocating once it
// has grown to the canvas's size.
void CanvasState::clear() {
    words_.clear();
    complete_ = true;
}

void CanvasState::word64(std::uint64_t w) {
    word(static_cast<std::uint32_t>(w));
    word(static_cast<std::uint32_t>(w >> 32));
}

// Bits are compared instead of float values, so an unchanged NaN still counts as equal; the price
// is that 0.0 and -0.0 count as different.
void CanvasState::number(float f) {
    word(std::bit_cast<std::uint32_t>(f));
}

void CanvasState::vec(const float* v, int n) {
    for (int i = 0; i < n; ++i) number(v[i]);
}

// The address serves as an identity only: it is written as a number and never followed from the
// list.
void CanvasState::pointer(const void* p) {
    word64(reinterpret_cast<std::uintptr_t>(p));
}

void CanvasState::capture(const Canvas& root, bool withPlacement) {
    clear();
    append(root, withPlacement);
}

// Does not reset complete_, so one canvas that cannot be captured makes the whole combined capture
// incomplete.
void CanvasState::append(const Canvas& root, bool withPlacement) {
    if (const Transform* t = root.transform()) walk(t, true, withPlacement);
}

void CanvasState::walk(const Transform* t, bool isRoot, bool withPlacement) {
    const SceneObject* o = t->gameObject();
    // Written ahead of the shown test, so hidden objects leave a trace too, and swapping two
    // siblings, which changes the draw order, changes the list.
    pointer(o);
    bool shown = o->activeSelf() && !o->isDestroying();
    word(shown ? 1u : 0u);
    if (!shown) return;  // the draw walk stops here too
    if (!isRoot) {
        glm::vec3 p = t->localPosition(), s = t->localScale();
        glm::quat q = t->localRotation();
        vec(&p.x, 3);
        vec(&q.x, 4);
        vec(&s.x, 3);
    } else if (withPlacement) {
        // Without placement the root adds neither its local nor its world transform, so moving or
        // turning a world canvas alone leaves these words unchanged.
        const glm::mat4& m = t->localToWorldMatrix();
        vec(&m[0][0], 16);
    }
    if (const auto* rt = componentCast<RectTransform>(t)) {
        // The root's rectangle may follow a parent's; below it these values make each one.
        if (isRoot) rect(rt->rect());
        // Four pairs side by side in one array, read as eight floats in a row.
        glm::vec2 values[4] = {rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->sizeDelta()};
        vec(&values[0].x, 8);
    } else {
        // Stands in for the rectangle values on an object with a plain Transform.
        word(0xffffffffu);
    }
    const auto& components = o->components();
    // The counts of components and children mark where each list ends, so words of one list cannot
    // pass for words of the next.
    word(static_cast<std::uint32_t>(components.size()));
    for (const auto& c : components) component(c.get());
    word(static_cast<std::uint32_t>(t->children().size()));
    for (const Transform* child : t->children()) walk(child, false, withPlacement);
}

void CanvasState::component(const Component* c) {
    pointer(c);
    Kind kind = kindOf(c);
    // The kind fits the low byte, with the flags above it: an enabled Image is 3 + 0x100 = 0x103.
    word(static_cast<std::uint32_t>(kind) | (c->enabled() ? 0x100u : 0u) | (c->isDestroying() ? 0x200u : 0u));
    if (c->isDestroying()) return;
    switch (kind) {
        // Its address and flags are in the list already, so adding such a component or switching
        // it on or off still changes the capture.
        case Kind::Other:
            return;
        case Kind::Canvas: {
            const auto* canvas = static_cast<const Canvas*>(c);
            word(static_cast<std::uint32_t>(canvas->renderMode()));
            word(canvas->overrideSorting() ? 1u : 0u);
            word(static_cast<std::uint32_t>(canvas->sortingOrder()));
            return;
        }
        // Interactability and raycast blocking are left out because the draw walk takes only the
        // alpha and the ignore flag from a group.
        case Kind::Group: {
            const auto* group = static_cast<const CanvasGroup*>(c);
            number(group->alpha());
            word(group->ignoreParentGroups() ? 1u : 0u);
            return;
        }
        case Kind::Image:
            graphic(*static_cast<const Image*>(c));
            image(*static_cast<const Image*>(c));
            return;
        case Kind::Text:
            graphic(*static_cast<const Text*>(c));
            text(*static_cast<const Text*>(c));
            return;
        case Kind::OtherGraphic:
        case Kind::OtherLayout:
            // Set even when the component is off, and it stays so until clear(). From then on the
            // capture compares unequal to everything, itself included.
            complete_ = false;  // drawn or laid out from values not read here
            return;
        case Kind::Element: {
            const auto* e = static_cast<const LayoutElement*>(c);
            word(e->ignoreLayout ? 1u : 0u);
            float values[6] = {e->minWidth,        e->minHeight,     e->preferredWidth,
                               e->preferredHeight, e->flexibleWidth, e->flexibleHeight};
            vec(values, 6);
            return;
        }
        case Kind::Fitter: {
            const auto* fitter = static_cast<const ContentSizeFitter*>(c);
            word(static_cast<std::uint32_t>(fitter->horizontalFit));
            word(static_cast<std::uint32_t>(fitter->verticalFit));
            return;
        }
        case Kind::Line: {
            const auto* line = static_cast<const HorizontalOrVerticalLayoutGroup*>(c);
            layoutGroup(*line);
            // Both share one kind and the same settings, so only the class tells them apart.
            pointer(&typeid(*c));  // a row or a column
            number(line->spacing);
            // One bit for each switch: controlling the width and expanding the height gives 1 + 8
            // = 9.
            word((line->childControlWidth ? 1u : 0u) | (line->childControlHeight ? 2u : 0u) |
                 (line->childForceExpandWidth ? 4u : 0u) | (line->childForceExpandHeight ? 8u : 0u));
            return;
        }
        case Kind::Grid: {
            const auto* grid = static_cast<const GridLayoutGroup*>(c);
            layoutGroup(*grid);
            vec(&grid->cellSize.x, 2);
            vec(&grid->spacing.x, 2);
            word(static_cast<std::uint32_t>(grid->startCorner));
            word(static_cast<std::uint32_t>(grid->startAxis));
            word(static_cast<std::uint32_t>(grid->constraint));
            word(static_cast<std::uint32_t>(grid->constraintCount));
            return;
        }
    }
}

void CanvasState::graphic(const Graphic& g) {
    Color colour = g.color(), tint = g.tint();
    vec(&colour.r, 4);
    vec(&tint.r, 4);
    pointer(g.material().get());
}

void CanvasState::image(const Image& image) {
    const SpriteRef& sprite = image.sprite();
    // A missing sprite writes a null address and nothing more; the address differs from a real
    // sprite's, so the shorter form cannot be mistaken for the longer one.
    pointer(sprite.get());
    if (sprite) {
        // Sprites are shared and filled in by the resources module: their values count.
        pointer(sprite->texture.get());
        vec(&sprite->textureSize.x, 2);
        rect(sprite->rect);
        vec(&sprite->pivot.x, 2);
        vec(&sprite->border.x, 4);
    }
    // The type takes the low byte, the aspect flag bit 8, the fill method starts at bit 16 and the
    // clockwise flag is bit 24. A fill method above 255 would run into that last flag.
    word(static_cast<std::uint32_t>(image.type()) | (image.preserveAspect() ? 0x100u : 0u) |
         static_cast<std::uint32_t>(image.fillMethod()) << 16 | (image.fillClockwise() ? 0x1000000u : 0u));
    word(static_cast<std::uint32_t>(image.fillOrigin()));
    number(image.fillAmount());
}

void CanvasState::text(const Text& text) {
    word64(hashOf(text.text()));
    // The length backs up the hash: two texts of different lengths stay apart even if their hashes
    // collide.
    word(static_cast<std::uint32_t>(text.text().size()));
    word64(hashOf(text.font()));
    word(static_cast<std::uint32_t>(text.fontSize()));
    // Style and alignment have eight bits each, the two overflow modes four each, and rich text is
    // bit 24. An enum value too large for its field would spill into the next one.
    word(static_cast<std::uint32_t>(text.fontStyle()) | static_cast<std::uint32_t>(text.alignment()) << 8 |
         static_cast<std::uint32_t>(text.horizontalOverflow()) << 16 |
         static_cast<std::uint32_t>(text.verticalOverflow()) << 20 |
         (text.supportRichText() ? 1u << 24 : 0u));
    number(text.lineSpacing());
    const auto& outline = text.outline();
    // The flag is written either way, so an outline that appears or goes away shows up even before
    // its values are compared.
    word(outline ? 1u : 0u);
    if (outline) {
        vec(&outline->color.r, 4);
        number(outline->width);
    }
}

void CanvasState::layoutGroup(const LayoutGroup& group) {
    // Copied out by name, so the order of the words does not depend on how the padding type lays
    // out its members.
    float padding[4] = {group.padding.left, group.padding.right, group.padding.top, group.padding.bottom};
    vec(padding, 4);
    word(static_cast<std::uint32_t>(group.childAlignment));
}

void CanvasState::rect(const Rect& r) {
    float values[4] = {r.x, r.y, r.width, r.height};
    vec(values, 4);
}

}  // namespace engine::ui
