// The character's bombing: the nearest building not carrying a bomb within detectDistance, found
// with a growing sphere, gets a bomb whenever a charge is ready and the interval has passed.

#include <algorithm>

#include "core/GameConfig.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/sound/AudioPlayType.h"
#include "framework/sound/AudioSourceCell.h"
#include "framework/sound/SoundManager.h"
#include "world/BombGo.h"
#include "world/BuildingGo.h"
#include "world/PlayerBombHud.h"
#include "world/PlayerController.h"

namespace {

constexpr float kSearchStep = 0.1f;
constexpr float kLowest = 0.2f;
constexpr float kHighest = 1.0f;

}  // namespace

bool PlayerController::CanPutBomb() {
    if (!PlayerBombHud::Instance || !PlayerBombHud::Instance->CanPutBomb()) return false;
    if (!(engine::Time::time() - lastPutTime > putIntervalTime)) return false;
    targetCollider.reset();
    glm::vec3 here = transform()->position();
    // Radii 0, 0.1, 0.2 ... counted in whole steps, so rounding never adds or drops a sphere.
    for (int step = 0; detectDistance > 0 && step * kSearchStep < detectDistance; ++step) {
        float r = step * kSearchStep;
        std::vector<engine::Collider*> found = engine::Physics::overlapSphere(here, r, detectLayerMask);
        if (found.empty()) continue;
        // Only the nearest of each sphere counts: a bombed one sends the search a step further.
        engine::Ref<engine::Collider> first(found.front());
        if (std::find(putedBomb.begin(), putedBomb.end(), first) != putedBomb.end()) continue;
        targetCollider = first;
        break;
    }
    if (!targetCollider) return false;
    engine::Collider* c = targetCollider.get();
    glm::vec3 p = c->closestPoint(here);
    float share = 1.0f;
    if (auto* building = c->gameObject()->getComponent<BuildingGo>(); building && building->fragmentCount > 0)
        share = 1.0f - static_cast<float>(building->buildingSerialData.eliminatedCount) /
                           static_cast<float>(building->fragmentCount);
    float height = c->transform()->localScale().y * c->bounds().size().y * share;
    putPos = p + glm::vec3(0.0f, std::clamp(height, kLowest, kHighest), 0.0f);
    return true;
}

void PlayerController::PutBomb() {
    if (!CanPutBomb()) return;
    PlayerBombHud::Instance->ReleaseBomb();
    // Booked before the sound: a sound that fails must not leave the charge spent and the building
    // free, or every following frame would spend another charge on it.
    putedBomb.push_back(targetCollider);
    lastPutTime = engine::Time::time();
    if (auto* cell = BaseFramework::SoundManager::GetAudioCell(GameSound::BombGoAudio))
        cell->SetAudioPlayType(BaseFramework::AudioPlayType::Single_Current).Play();
    BaseFramework::PoolHelper::InitPool<BombGo>(BombGo::kPoolName, BombGo::kPoolFolder);
    BombGo* bomb = BaseFramework::PoolHelper::Pop<BombGo>(BombGo::kPoolName);
    if (!bomb) return;
    bomb->roleTransform = transform();
    bomb->transform()->setPosition(putPos);
    bomb->transform()->setLocalScale(glm::vec3(1.0f));
    bomb->gameObject()->setActive(true);
    bomb->Release();
}
