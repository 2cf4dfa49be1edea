#pragma once
// A surface the interface is drawn on, over the whole screen. A root canvas (no canvas above it)
// sizes and places its rectangle so that world units are screen pixels: its rectangle covers the
// screen at `scaleFactor` pixels per unit (a CanvasScaler on the same object sets the factor).
// A canvas nested in another draws with its parent unless it overrides sorting: then it and its
// subtree form their own layer, drawn and hit-tested by `sortingOrder` among all canvases.
// A disabled canvas component hides its subtree (nothing drawn, nothing hit).
//
// Draw order: canvases by sorting order (ties: the one enabled first below), and within one,
// objects depth first, later siblings on top. Hit testing walks the same order from the top.
//
// A root canvas in world space is an object of the world instead: its rectangle keeps the size,
// place, rotation and scale it was given (a scale of 0.01 makes 100 canvas units one metre), it
// is left out of the overlay and of hit testing, and a WorldCanvasRenderer on it draws it with
// the scene, in depth order (engine/uirender). Elements inside it stay in its plane; to turn it
// towards the camera, put a FaceCamera on the canvas object.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public ComponentBase<Canvas> {
  public:
    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode) { renderMode_ = mode; }
    // Whether this canvas draws in the world (its root canvas is in world space).
    bool isWorldSpace() const { return rootCanvas()->renderMode_ == RenderMode::WorldSpace; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }
    // The sorting layer the canvas belongs to. The engine draws one layer ("Default"), ordered by
    // `sortingOrder`; the name is kept for code and templates that name their layer.
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    // Pixels per canvas unit of a root canvas (1 without a scaler).
    float scaleFactor() const;
    void setScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1.0f; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const { return RectTransform::of(gameObject()); }

    // Root canvases that are on, in the order they were enabled.
    static std::vector<Canvas*> rootCanvases();
    // Sizes and places every root overlay canvas for the current screen, applies the content-size
    // fitters and layout groups and brings every rectangle up to date. The event system and the
    // draw list run it each frame. World-space canvases are left to DrawList::layoutWorld, which
    // their renderer runs before drawing them (they take no touches, so nothing else needs them
    // laid out in between).
    static void updateLayouts();

    // One layer of drawing: a root canvas or a nested one that overrides sorting, with its
    // graphics in draw order (bottom first).
    struct Layer {
        Canvas* canvas = nullptr;
        int sortingOrder = 0;
        std::vector<Graphic*> graphics;
        std::vector<float> groupAlphas;  // of each graphic, as CanvasGroup::alphaOf() gives
    };
    // Every layer of the overlay, bottom first (world-space canvases are not in it).
    static std::vector<Layer> collectLayers();
    // The graphics of one world-space root canvas in draw order (its nested sorting canvases
    // merged by their order); empty for any other canvas.
    static std::vector<Graphic*> collectWorldGraphics(Canvas* root);
    // The same into `out` (emptied first), which keeps its capacity, with each graphic's
    // canvas-group alpha.
    static void collectWorldGraphics(Canvas* root, std::vector<Graphic*>& out,
                                     std::vector<float>& groupAlphas);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void placeRoot();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    float scaleFactor_ = 1.0f;
};

}  // namespace engine::ui
