#pragma once
// A building of a level: hit points in its stored record, pieces (Fragment) that break off in
// list order as the hit points fall, and below a tenth of its full hit points its collapse: all
// pieces gone, collider off, the reward gem out, and back to its pool three seconds later. Every
// hit stores the record at once.
//
// The template sets `fragments` (the pieces, top down) and `fragmentCount` (how many of them take
// part). Pooled; a level is built once per run, so a returned building is not handed out again.

#include <vector>

#include "bignum/BigInt.h"
#include "config/BuildBean.h"
#include "framework/coroutine/CoroutineTask.h"
#include "framework/monopool/MonoRecycleItem.h"
#include "framework/task/TaskHandle.h"
#include "world/BuildingSerialData.h"

class Fragment;

class BuildingGo : public BaseFramework::MonoRecycleItem<BuildingGo> {
  public:
    static constexpr const char* kPoolFolder = "PoolPrototype/Building";
    static constexpr float kRemoveDelay = 3.0f;

    BuildingSerialData buildingSerialData;
    std::vector<engine::Ref<Fragment>> fragments;
    int fragmentCount = 0;
    BigInt maxHp{true};
    BigInt criHp{true};
    const BuildBean* buildBean = nullptr;
    BaseFramework::TaskHandle<BaseFramework::CoroutineTask> task;

    static void RegisterTemplateFields();

    // A new building: the record takes the row's mineral, ID and hit points and the object's
    // local placement.
    void InitData(const BuildBean* bean);
    // A restored building: takes the stored record and hides its first eliminatedCount pieces.
    void InitData(const BuildBean* bean, const BuildingSerialData& record);

    BigInt GetMaxHp();
    BigInt GetCriHp();
    // One bomb hit with the player's attack; the bomb's position plays no part.
    void Hurt(const glm::vec3& bombPos);
    bool IsDestroyed() const { return destroyed_; }

    using MonoRecycleItem<>::OnRecycle;
    void OnRecycle() override;

  private:
    void GenRewardGo();
    bool destroyed_ = false;
};
