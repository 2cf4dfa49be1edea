/*
 * Lists the content generators in one table, each entry joining a short name, a text naming its
 * outputs and sources, and the function that bakes them. The functions are only declared here and
 * defined elsewhere, so the table needs nothing from them but a shared signature: a BakeContext&
 * in, nothing back. Callers reach the table through one accessor.
 */
#include "tools/content-bake/Bake.h"

namespace content_bake {

// Each generator lives in its own file; add one line here per generator.
void bakeBuildings(BakeContext&);
void bakeLevels(BakeContext&);
void bakeBombs(BakeContext&);
// The declaration must match the definition's name, namespace and parameter, or the program fails
// to link once the table takes its address.
void bakeGems(BakeContext&);
void bakeEffects(BakeContext&);
void bakeDialogs(BakeContext&);
void bakeGuideArrow(BakeContext&);
void bakeCharacter(BakeContext&);
void bakeHud(BakeContext&);
void bakePortal(BakeContext&);

const std::vector<GeneratorEntry>& generators() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const std::vector<GeneratorEntry> all = {
        {"buildings", "PoolPrototype/Building/* and Mesh/Building/* from content/buildings/families.json",
         bakeBuildings},
        {"levels",
         "SceneLv/Lv0 (the hall), SceneLv/Lv{N} (the levels), rock_01, FuncPoint/* and Mesh/Level/* from "
         "content/levels/*.json",
         bakeLevels},
        {"bombs",
         "PoolPrototype/Bomb/*, Character/PlayerBombHud and Mesh/Bomb/* from content/bombs/bomb.json",
         bakeBombs},
        {"gems", "PoolPrototype/Gem/GemGo{n} and Mesh/Gem/* from content/gems/gems.json", bakeGems},
        {"effects",
         "SpriteAtlas/Effects, Effects/* and the sequence-frame effects from content/effects/effects.json",
         bakeEffects},
        {"dialogs", "Dialog/<Name> from content/dialogs/<Name>.json", bakeDialogs},
        {"guide-arrow", "Character/PlayerGuideHud and its meshes from content/guide/arrow.json",
         bakeGuideArrow},
        {"character",
         "Character/Player, Character/MainCamera and Mesh/Character/* from content/character/player.json",
         bakeCharacter},
        {"hud",
         "Character/JoyStick, Character/PlayerTextHud and PoolPrototype/HUD/* from "
         "content/character/joystick.json "
         "and content/hud/hud.json",
         bakeHud},
        {"portal", "Widget/Portal and Mesh/Widget/PortalRing from content/widget/portal.json", bakePortal},
    };
    return all;
}

}  // namespace content_bake
