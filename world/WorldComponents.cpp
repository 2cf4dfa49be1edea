/*
 * Registers the world's component classes with the template system in one pass, which takes effect
 * on the first call only. Layers and tags are defined first, then each class ties its template
 * name and field names to its members, as TextHUD does with "txt" and "icon".
 */
#include "world/WorldComponents.h"

#include "core/GameLayers.h"
#include "world/BombGo.h"
#include "world/BombHud.h"
#include "world/BuildingGo.h"
#include "world/CameraController.h"
#include "world/ChainBoltGo.h"
#include "world/CollectHUD.h"
#include "world/ExplosionGo.h"
#include "world/Fragment.h"
#include "world/FuncTriggerPoint.h"
#include "world/GemGo.h"
#include "world/JoyStick.h"
#include "world/PlayerBombHud.h"
#include "world/PlayerController.h"
#include "world/PlayerTextHud.h"
#include "world/SceneTerrainEditor.h"
#include "world/TextHUD.h"

void registerWorldComponents() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call during registration returns at once too.
    done = true;
    GameLayers::Define();  // the world's templates name the game's layers and tags
    // One line per class family: BuildingGo::RegisterTemplateFields(), ...
    PlayerController::RegisterTemplateFields();
    // Nothing discovers classes by itself: a new component class with template fields needs its
    // own line in this list.
    JoyStick::RegisterTemplateFields();
    CameraController::RegisterTemplateFields();
    PlayerTextHud::RegisterTemplateFields();
    TextHUD::RegisterTemplateFields();
    CollectHUD::RegisterTemplateFields();
    GemGo::RegisterTemplateFields();
    FuncTriggerPoint::RegisterTemplateFields();
    Fragment::RegisterTemplateFields();
    BuildingGo::RegisterTemplateFields();
    ExplosionGo::RegisterTemplateFields();
    BombGo::RegisterTemplateFields();
    BombHud::RegisterTemplateFields();
    PlayerBombHud::RegisterTemplateFields();
    SceneTerrainEditor::RegisterTemplateFields();
    ChainBoltGo::RegisterTemplateFields();
}
