#pragma once
// Colour setters on an interface graphic that replace one channel and keep the others; each
// returns the graphic and does nothing for a missing one.
//   GraphicExtension::ColorAlpha(icon, 0.5f);

#include "engine/ui/Graphic.h"

namespace BaseFramework::UI {

struct GraphicExtension {
    using G = engine::ui::Graphic;

    static G* Color(G* g, engine::ui::Color color) {
        if (g && g->alive()) g->setColor(color);
        return g;
    }
    static G* ColorRed(G* g, float r) { return Channel(g, 0, r); }
    static G* ColorGreen(G* g, float v) { return Channel(g, 1, v); }
    static G* ColorBlue(G* g, float b) { return Channel(g, 2, b); }
    static G* ColorAlpha(G* g, float a) { return Channel(g, 3, a); }

  private:
    static G* Channel(G* g, int index, float value) {
        if (!g || !g->alive()) return g;
        engine::ui::Color c = g->color();
        c[index] = value;
        g->setColor(c);
        return g;
    }
};

}  // namespace BaseFramework::UI
