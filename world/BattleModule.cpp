/*
 * Runs journeys as a chain of steps that all end in Deliver. DeliverToSceneID holds the character,
 * loads the scene at once and leaves the move and the release to two timers; ResumeFight gets to
 * Deliver directly, and ShowPortal goes through DeliverToSceneID(0) after its own delay.
 * CounterInfo carries the shared state: locationSceneLv names the current scene and playerPos_map
 * the spot in the level to come back to.
 */
#include "world/BattleModule.h"

#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "data/CounterInfo.h"
#include "engine/core/Engine.h"
#include "framework/core/Log.h"
#include "framework/core/TimerManager.h"
#include "framework/resource/ResourceManager.h"
#include "world/BattleScenes.h"
#include "world/CameraController.h"
#include "world/PlayerController.h"
#include "world/PlayerManager.h"
#include "world/WorldScreens.h"

namespace GameLogic::Battle {

namespace {

constexpr const char* TAG = "BattleModule";

// Null while no GameManager exists; ShowPortal then gives the portal no parent.
engine::Transform* envRoot() {
    GameManager* gm = GameManager::existing();
    return gm ? gm->tfEnv.get() : nullptr;
}

// The character stops during a journey: its component is off and it stands idle.
void holdPlayer(bool hold) {
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return;
    player->setEnabled(!hold);
    player->SetMoveState(!hold);
}

}  // namespace

void BattleModule::ResumeFight() {
    int scene = CounterInfo::instance().locationSceneLv;
    BattleScenes::Enter(scene);
    PlayerManager::LoadPlayer();
    PlayerManager::LoadJoyStick();
    PlayerManager::LoadPlayerTextHud();
    PlayerManager::LoadPlayerBombHud();
    PlayerManager::LoadPlayerGuideHud();
    Deliver(scene);
}

void BattleModule::DeliverToSceneID(int sceneID) {
    holdPlayer(true);
    BattleScenes::Enter(sceneID);
    BaseFramework::TimerManager::Start(
        "DeliverToSceneID1",
        [this, sceneID] {
            PlayerController* player = PlayerController::Instance.get();
            CounterInfo& counter = CounterInfo::instance();
            if (player) {
                engine::Transform* t = player->transform();
                // On the way to the hall the level position has to be read before it is
                // overwritten, since the next journey to a level starts from it.
                if (sceneID <= 0) {
                    counter.playerPos_map = Vector3Serializer(t->localPosition());
                    t->setLocalPosition(GameConfig::defaultHallPos);
                } else {
                    // A null record means no level position has been stored yet, so the default
                    // spot is used.
                    t->setLocalPosition(counter.playerPos_map.isNull ? GameConfig::defaultMapPos
                                                                     : counter.playerPos_map.V3());
                }
            }
            // Comes after the move, so the camera is set with the character already at its new
            // spot.
            Deliver(sceneID);
        },
        0.0f, 0.02f, 1);
    // The hold has to outlast the placing timer, or the character could walk off from its old spot
    // before it is moved.
    BaseFramework::TimerManager::Start(
        "DeliverToSceneID2", [] { holdPlayer(false); }, 0.2f);
}

void BattleModule::Deliver(int targetSceneID) {
    // Written before the callbacks below, so a listener that asks for the location gets the new
    // scene.
    CounterInfo::instance().locationSceneLv = targetSceneID;
    BattleScenes::ShowBombHud(targetSceneID > 0);
    if (CameraController::Instance) CameraController::Instance->SetCameraPos();
    // The first call fetches a callable that may be empty, and the second pair of parentheses runs
    // it.
    if (WorldScreens::onDeliverScene()) WorldScreens::onDeliverScene()();
    if (WorldScreens::onSceneChanged()) WorldScreens::onSceneChanged()();
}

void BattleModule::ShowPortal(bool state) {
    if (!state) {
        if (portal) portal->gameObject()->setActive(false);
        return;
    }
    if (!portal) {
        engine::SceneObject* prefab =
            BaseFramework::ResourceManager::LoadAsset<engine::SceneObject>("Widget/Portal");
        if (!prefab) {
            BaseFramework::Log::E(TAG, "no template Widget/Portal");
            return;
        }
        engine::SceneObject* copy = engine::instantiate(*prefab);
        copy->setName("Portal");
        portal = copy->transform();
    }
    // The portal is kept between uses, so parent, scale, spot and rotation are set again each time
    // it is shown.
    portal->setParent(envRoot(), false);
    portal->setLocalScale(glm::vec3(0.3f));
    if (PlayerController::Instance) portal->setPosition(PlayerController::Instance->transform()->position());
    portal->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    portal->gameObject()->setActive(true);
    // Only movement stops here, while the component stays enabled; the journey's second timer
    // gives movement back.
    if (PlayerController::Instance) PlayerController::Instance->SetMoveState(false);
    BaseFramework::TimerManager::Start(
        "ShowPortal",
        [this] {
            DeliverToSceneID(0);
            if (portal) portal->gameObject()->setActive(false);
        },
        1.0f);
}

}  // namespace GameLogic::Battle
