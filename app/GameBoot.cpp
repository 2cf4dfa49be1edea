#include "app/GameBoot.h"

#include "core/GameManager.h"
#include "engine/core/Engine.h"

void registerGameScenes() {
    engine::SceneManager::registerScene(kFirstScene, [](engine::Scene&) {
        auto* root = engine::SceneObject::create("GameManager");
        auto* env = engine::SceneObject::create("Env");
        auto* gm = root->addComponent<GameManager>();
        gm->tfEnv = env->transform();
    });
}
