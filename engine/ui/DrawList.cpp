/*
 * Turns laid-out canvases into a flat command list: each visible graphic gets a DrawContext with
 * its colour, clip or space and appends its own commands through populate. Overlay graphics come
 * from the collected layers in order, world-space ones from a single root canvas. Listing relies
 * on layout having run, which build and buildWorld see to.
 */
#include "engine/ui/DrawList.h"

#include <glm/matrix.hpp>
#include "engine/ui/Canvas.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

DrawList DrawList::build() {
    DrawList list;
    Canvas::updateLayouts();
    listOverlay(list);
    return list;
}

void DrawList::listOverlay(DrawList& list) {
    list.clear();
    for (const Canvas::Layer& layer : Canvas::collectLayers()) {
        for (size_t i = 0; i < layer.graphics.size(); ++i) {
            const Graphic* g = layer.graphics[i];
            DrawContext ctx;
            ctx.color = g->drawColor(layer.groupAlphas[i]);
            if (ctx.color.a <= 0) continue;  // invisible: nothing to draw (it still takes touches)
            if (auto clip = RectMask2D::clipFor(g->gameObject())) {
                if (clip->empty()) continue;
                ctx.clip = {true, *clip};
            }
            g->populate(list, ctx);
        }
    }
}

DrawList DrawList::buildWorld(Canvas& canvas) {
    DrawList list;
    buildWorld(canvas, list);
    return list;
}

void DrawList::buildWorld(Canvas& canvas, DrawList& out) {
    out.clear();
    // The list is already emptied here, so a canvas that layoutWorld turns down gives no commands
    // rather than those of an earlier call.
    if (layoutWorld(canvas)) listWorld(canvas, out);
}

bool DrawList::layoutWorld(Canvas& canvas) {
    if (canvas.renderMode() != RenderMode::WorldSpace || !canvas.isActiveAndEnabled() ||
        !canvas.isRootCanvas())
        return false;
    RectTransform* rt = canvas.rectTransform();
    LayoutGroup::rebuild(rt);
    rt->syncTree();
    return true;
}

void DrawList::listWorld(Canvas& canvas, DrawList& out) {
    out.clear();
    // Kept between calls: every world canvas is listed every frame.
    static std::vector<Graphic*> graphics;
    static std::vector<float> groupAlphas;
    Canvas::collectWorldGraphics(&canvas, graphics, groupAlphas);
    if (graphics.empty()) return;
    // Graphics work out their corners in world space; this matrix brings them back into the
    // canvas's own plane.
    const glm::mat4 space = canvas.rectTransform()->worldToLocalMatrix();
    for (size_t i = 0; i < graphics.size(); ++i) {
        const Graphic* g = graphics[i];
        DrawContext ctx;
        ctx.color = g->drawColor(groupAlphas[i]);
        if (ctx.color.a <= 0) continue;
        ctx.space = space;
        g->populate(out, ctx);
    }
    // Leaves no graphic pointers behind between calls, while the vector keeps its capacity.
    graphics.clear();
}

}  // namespace engine::ui
