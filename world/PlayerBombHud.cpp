/*
 * Keeps the charged bomb slots in a first-in, first-out queue. Start fills it from the template's
 * slots, ReleaseBomb takes the front one and starts its recharge, and NotifyFillFull returns a
 * slot to the back.
 */
#include "world/PlayerBombHud.h"

#include "engine/render/Camera.h"
#include "engine/template/ComponentRegistry.h"
#include "world/BombHud.h"

void PlayerBombHud::RegisterTemplateFields() {
    engine::ComponentRegistry::define<PlayerBombHud>("PlayerBombHud")
        .field("bombHuds", &PlayerBombHud::bombHuds);
}

void PlayerBombHud::Awake() {
    Instance = this;
}

void PlayerBombHud::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void PlayerBombHud::Start() {
    bombQueue.clear();
    for (auto& ref : bombHuds) {
        BombHud* slot = ref.get();
        if (!slot) continue;
        slot->Init(this);
        // Slots start out charged, so as many bombs are ready at once as there are slots set.
        bombQueue.push_back(slot);
    }
}

void PlayerBombHud::ReleaseBomb() {
    // Without a charge this does nothing, so front() is never read on an empty queue.
    if (bombQueue.empty()) return;
    BombHud* slot = bombQueue.front();
    bombQueue.pop_front();
    slot->Release();
}

void PlayerBombHud::NotifyFillFull(BombHud* bombHud) {
    bombQueue.push_back(bombHud);
}

void PlayerBombHud::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Face the camera by matching its turn, so the slots read flat whatever the angle.
    transform()->setRotation(camera->transform()->rotation());
}
