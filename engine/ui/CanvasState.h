#pragma once
// What a canvas's drawing depends on, read from its subtree as plain values: for every object the
// walk reaches, whether it is active, its local placement and rectangle, and for every component
// on it whether it is on and the settings the layout and the graphics read (colours, sprites and
// their textures, texts and fonts, fills, groups' alphas, layout values). Two captures compare
// equal when a build of the canvas would come out the same, so a renderer keeps its last build
// while the capture does not change instead of building again every frame.
//
// The capture is taken after the layout pass (which writes rectangles) and stops where the draw
// walk stops (inactive objects, disabled canvases). A graphic of a kind it does not know makes the
// capture incomplete: such a canvas is built every frame. Texts are kept as 64-bit hashes.

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class Image;
class LayoutGroup;
class Text;

class CanvasState {
  public:
    // Reads the subtree of `root`. With `withPlacement` the root's world matrix is part of it (an
    // overlay draws in screen pixels); without, only what lies in the root's own plane counts (a
    // world canvas is drawn in its own space and placed by its model matrix).
    void capture(const Canvas& root, bool withPlacement);
    // The same read after what is there already (for a drawing made of several canvases).
    void append(const Canvas& root, bool withPlacement);
    // Adds a value the owner's build also depends on (a screen size, a font's generation).
    void add(std::uint64_t value) { word64(value); }
    void clear();

    // False when something under the canvas cannot be captured: never keep a build then.
    bool complete() const { return complete_; }
    bool operator==(const CanvasState& other) const {
        return complete_ && other.complete_ && words_ == other.words_;
    }
    size_t size() const { return words_.size(); }

  private:
    void walk(const Transform* t, bool isRoot, bool withPlacement);
    void component(const Component* c);
    void graphic(const Graphic& g);
    void image(const Image& image);
    void text(const Text& text);
    void layoutGroup(const LayoutGroup& group);
    void rect(const Rect& r);
    void word(std::uint32_t w) { words_.push_back(w); }
    void word64(std::uint64_t w);
    void number(float f);
    void vec(const float* v, int n);
    void pointer(const void* p);

    std::vector<std::uint32_t> words_;
    bool complete_ = true;
};

}  // namespace engine::ui
