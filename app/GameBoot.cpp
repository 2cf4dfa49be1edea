#include "app/GameBoot.h"

#include "config/LanguageHelper.h"
#include "core/GameManager.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/settings/Settings.h"
#include "engine/template/Templates.h"
#include "engine/ui/EventSystem.h"
#include "framework/android/SystemInfoUtil.h"
#include "framework/ui/dialog/DialogManager.h"
#include "framework/util/RijndaelCryptUtil.h"
#include "framework/util/TimeUtil.h"
#include "game/GameComponents.h"
#include "screens/MainDialog.h"
#include "screens/StartUp.h"

void registerGameScenes() {
    engine::SceneManager::registerScene(kFirstScene, [](engine::Scene&) {
        auto* root = engine::SceneObject::create("GameManager");
        auto* env = engine::SceneObject::create("Env");
        auto* gm = root->addComponent<GameManager>();
        gm->tfEnv = env->transform();
        // The main camera; the hall and the levels place it when they arrive.
        auto* camera = engine::SceneObject::create("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        // Touches reach the interface through the scene's event system.
        engine::ui::EventSystem::ensure();
    });
}

void applySettings() {
    const engine::Settings& settings = engine::Settings::instance();
    BaseFramework::TimeUtil::SetWebTimeUrl(settings.getString("WEB_TIME_URL", "http://127.0.0.1:8080/"));
    BaseFramework::RijndaelCryptUtil::SetDefaultKey(settings.getString("AssetBundleKey"));
}

void installGameServices(bool hasWindow, bool openDeveloperPanel) {
    PlayerData::InstallSaveHandler();
    registerGameComponents();
    StartUp::Install(openDeveloperPanel);
    // Scenes without a builder of their own load from the template of that name.
    engine::Templates::installSceneResolver();
    // The memory of the graphics device is not known through OpenGL; 0 means "unknown".
    if (hasWindow) BaseFramework::SystemInfoUtil::SetGraphicsDevice(engine::GlBackend::describeContext(), 0);
}

bool mainScreenShown() {
    using BaseFramework::UI::DialogManager;
    return DialogManager::IsShowing(DialogManager::GetDialog<MainDialog>());
}
