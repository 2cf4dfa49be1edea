/*
 * Turns bomb hits into visible damage and, in the end, a collapse. InitData has to come first,
 * because the kind in the record decides the full and critical hit points that Hurt compares with.
 * Hurt lowers the hit points, works out how many pieces should be gone by now, separates the
 * missing ones and saves the record. The collapse runs once, guarded by destroyed_, and leaves the
 * removal to a delayed task.
 */
#include "world/BuildingGo.h"

#include <cmath>

#include <fmt/format.h>

#include "core/GameConfig.h"
#include "data/CounterInfo.h"
#include "engine/physics/Collider.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/core/Log.h"
#include "framework/coroutine/CoroutineTaskExtension.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/sound/AudioSourceCell.h"
#include "framework/sound/SoundManager.h"
#include "world/BreakdownRumble.h"
#include "world/BuildingModule.h"
#include "world/Fragment.h"
#include "world/GemGo.h"
#include "world/SceneManager.h"

namespace {
constexpr const char* kBuildingTag = "BuildingGo";
constexpr const char* kGemFolder = "PoolPrototype/Gem";
}  // namespace

void BuildingGo::RegisterTemplateFields() {
    engine::ComponentRegistry::define<BuildingGo>("BuildingGo")
        .field("fragmentCount", &BuildingGo::fragmentCount)
        .atLeast(0)
        .field("fragments", &BuildingGo::fragments);
}

void BuildingGo::InitData(const BuildBean* bean) {
    buildBean = bean;
    destroyed_ = false;
    BuildingSerialData& record = buildingSerialData;
    if (bean) {
        record.mineralEnum = bean->MineralID;
        record.buildingEnum = bean->ID;
        record.HP = BigInt(bean->HP);
    }
    // The object has to be placed before this call, as its placement is copied here.
    record.pos = Vector3Serializer(transform()->localPosition());
    record.rotation = QuaternionSerializer(transform()->localRotation());
    record.eliminatedCount = 0;
}

void BuildingGo::InitData(const BuildBean* bean, const BuildingSerialData& record) {
    buildBean = bean;
    buildingSerialData = record;
    destroyed_ = false;
    // The stored count may exceed the pieces of the present template, so it is capped at the
    // list's size. These pieces vanish without the sound or the break-off that Hurt gives them.
    const int hidden = std::min<int>(record.eliminatedCount, static_cast<int>(fragments.size()));
    for (int i = 0; i < hidden; ++i)
        if (Fragment* piece = fragments[static_cast<size_t>(i)].get()) piece->gameObject()->setActive(false);
}

// Looked up on first use by the record's kind and then kept. Without a table row the result stays
// null and the next call tries again.
BigInt BuildingGo::GetMaxHp() {
    if (maxHp.isNull) {
        const BuildBean* bean =
            BuildingModule::instance()->GetBuildBeanByBuildingEnum(buildingSerialData.buildingEnum);
        if (!bean) return maxHp;
        maxHp = BigInt(bean->HP);
    }
    return maxHp;
}

BigInt BuildingGo::GetCriHp() {
    if (criHp.isNull) {
        BigInt full = GetMaxHp();
        if (full.isNull) return criHp;
        criHp = full * BuildingModule::kCriticalShare;
    }
    return criHp;
}

void BuildingGo::Hurt(const glm::vec3& /*bombPos*/) {
    BuildingSerialData& record = buildingSerialData;
    record.HP = record.HP - CounterInfo::instance().atk;

    int target = 0;
    const int count = std::min<int>(fragmentCount, static_cast<int>(fragments.size()));
    // The comparison is strict: with 1000 full hit points and a critical share of a tenth, a
    // building at 100 still stands and one at 99 collapses.
    if (record.HP < GetCriHp()) {
        target = count;
        // A further hit on a collapsed building must not pay a second gem or start a second
        // removal.
        if (!destroyed_) {
            destroyed_ = true;
            if (auto* collider = getComponent<engine::Collider>()) collider->setEnabled(false);
            BreakdownRumble::OnBuildingBrokeDown();
            GenRewardGo();
            task = BaseFramework::CoroutineTaskExtension::Delay(this, kRemoveDelay)
                       .Do([this] {
                           // Cleared before the return to the pool, so that recycling does not
                           // release the task this step is running in.
                           task = nullptr;
                           ReturnToPool();
                       })
                       .Execute();
        }
    } else {
        const float r = BigInt::DivFloat(record.HP, GetMaxHp());
        // Rounded up, so the first loss of hit points already costs a piece: with 10 pieces and
        // 750 of 1000 left, 0.25 * 10 = 2.5 gives 3. Hit points above the maximum give a negative
        // number, which the clamp turns into 0.
        target = static_cast<int>(std::ceil((1.0f - r) * static_cast<float>(fragmentCount)));
        target = std::clamp(target, 0, count);
    }

    // Pieces only ever go. With 3 gone and a target of 5, the pieces at index 3 and 4 separate; a
    // hit that frees no piece makes no sound.
    if (record.eliminatedCount < target) {
        if (auto* cell = BaseFramework::SoundManager::GetAudioCell(GameSound::BLAST)) cell->Play();
        const glm::vec3 here = transform()->position();
        for (int i = record.eliminatedCount; i < target; ++i)
            if (Fragment* piece = fragments[static_cast<size_t>(i)].get()) piece->Separate(this, here);
        record.eliminatedCount = target;
    }
    record.Save();
}

void BuildingGo::GenRewardGo() {
    const int gemType = buildingSerialData.gemType;
    if (gemType <= 0) return;
    SceneData* scene = SceneManager::locationSceneData;
    if (!scene || !scene->buildRoot) {
        BaseFramework::Log::W(kBuildingTag, "no scene to put the reward gem in");
        return;
    }
    const std::string name = fmt::format("GemGo{0}", gemType);
    GemGo* gem = nullptr;
    try {
        BaseFramework::PoolHelper::InitPool<GemGo>(name, kGemFolder);
        gem = BaseFramework::PoolHelper::Pop<GemGo>(name);
    } catch (const std::exception& e) {
        BaseFramework::Log::E(kBuildingTag, "{0}: {1}", name, e.what());
    }
    if (!gem) return;
    engine::Transform* t = gem->transform();
    t->setParent(scene->buildRoot.get(), false);
    // The local position can be copied as it stands, because buildings are placed under their
    // scene's buildRoot as well.
    t->setLocalPosition(transform()->localPosition());
    t->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->setLocalScale(glm::vec3(1.0f));
    gem->gameObject()->setActive(true);
}

void BuildingGo::OnRecycle() {
    // A removal still pending would otherwise send the object back to the pool a second time.
    task.Release();
    MonoRecycleItem<BuildingGo>::OnRecycle();
}
