/*
 * Passes the screens' requests on to the world's singletons, and gives the world callbacks that
 * reach back into the screens. Each request first looks in one shared table of replacement
 * functions and, if its entry is set, returns that answer without touching the world.
 * InstallScreens covers the opposite direction: the WorldScreens hooks hold these lambdas only
 * once it has run.
 */
#include "screens/WorldLink.h"

#include "framework/ui/dialog/DialogManager.h"
#include "screens/EquipCenterDialog.h"
#include "screens/MainDialog.h"
#include "screens/PlayerGuideHud.h"
#include "screens/SalesCenterDialog.h"
#include "screens/ToastDialog.h"
#include "world/BattleModule.h"
#include "world/PlayerController.h"
#include "world/PlayerTextHud.h"
#include "world/SceneData.h"
#include "world/SceneManager.h"
#include "world/WorldScreens.h"

using BaseFramework::UI::DialogManager;
using GameLogic::Battle::BattleModule;

// The table is built on first use and returned by reference, so a replacement stays in force for
// later calls until its entry is emptied.
WorldLink::Overrides& WorldLink::overrides() {
    static Overrides o;
    return o;
}

void WorldLink::ResumeFight() {
    if (auto& f = overrides().resumeFight) return f();
    BattleModule::instance()->ResumeFight();
}

void WorldLink::ShowPortal() {
    if (auto& f = overrides().showPortal) return f();
    BattleModule::instance()->ShowPortal(true);
}

void WorldLink::ShowCollectHud(int kind) {
    if (auto& f = overrides().showCollectHud) return f(kind);
    if (PlayerTextHud::Instance) PlayerTextHud::Instance->ShowCollectHud(kind);
}

std::vector<glm::vec3> WorldLink::GuidePoints() {
    if (auto& f = overrides().guidePoints) return f();
    std::vector<glm::vec3> points;
    // Without a scene the list is empty. Null entries are skipped, so an index here can differ
    // from the index in the scene.
    const SceneData* scene = SceneManager::locationSceneData;
    if (!scene) return points;
    for (const auto& point : scene->guidePoints)
        if (point) points.push_back(point->position());
    return points;
}

std::optional<glm::vec3> WorldLink::CharacterPosition() {
    if (auto& f = overrides().characterPosition) return f();
    if (!PlayerController::Instance) return std::nullopt;
    return PlayerController::Instance->transform()->position();
}

void WorldLink::InstallScreens() {
    WorldScreens::openSalesCenter() = [] { DialogManager::Open<SalesCenterDialog>(0); };
    WorldScreens::openEquipCenter() = [] { DialogManager::Open<EquipCenterDialog>(0); };
    WorldScreens::showToast() = [](const std::string& msg) { ToastDialog::ShowToast(msg); };
    WorldScreens::onDeliverScene() = [] {
        // The dialog is looked up on each arrival, not at installation; if there is none, the call
        // is dropped.
        if (MainDialog* main = DialogManager::GetDialog<MainDialog>()) main->OnDeliverScene();
    };
    WorldScreens::onSceneChanged() = [] {
        if (PlayerGuideHud* arrow = PlayerGuideHud::Instance()) arrow->OnSceneChanged();
    };
}
