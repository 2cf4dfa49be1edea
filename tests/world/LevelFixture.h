#pragma once
// A world to build levels in: a fresh engine with tests/world/fixtures as the resources, an
// empty store in memory, fresh records and pools, the sound players, and small tables: building
// kinds 0 and 1 (1000 hit points, model 1), two minerals, and placement tables for levels 1 and 2.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/BuildBean.h"
#include "config/ConfigHelper.h"
#include "config/MineralBean.h"
#include "config/SceneBuildDataBean.h"
#include "core/EventID.h"
#include "data/PlayerData.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/settings/Settings.h"
#include "framework/core/EventManager.h"
#include "framework/core/Global.h"
#include "framework/core/TimerManager.h"
#include "framework/monopool/MonoPool.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/sound/SoundManager.h"
#include "game/GameComponents.h"
#include "tests/support/TemplateFixture.h"
#include "world/BombGo.h"
#include "world/BuildingGo.h"
#include "world/BuildingModule.h"
#include "world/ExplosionGo.h"
#include "world/Fragment.h"
#include "world/GemGo.h"
#include "world/SceneManager.h"
#include "world/WorldRandom.h"

namespace worldtest {

// What the game manager does every frame: the frame time for the timers, the timers, "ON_UPDATE".
class FramePump : public engine::ComponentBase<FramePump> {
  public:
    void Update() override {
        BaseFramework::Global::deltaTime = engine::Time::deltaTime();
        BaseFramework::TimerManager::OnUpdate();
        BaseFramework::EventManager::InvokeEvent(EventID::ON_UPDATE);
    }
};

inline SceneBuildDataBean Row(float x, float z, int buildID, int gemType) {
    SceneBuildDataBean row;
    row.x = x;
    row.z = z;
    row.buildID = buildID;
    row.gemType = gemType;
    return row;
}

class LevelTest : public bftest::TemplateFixture {
  protected:
    void SetUp() override {
        bftest::TemplateFixture::SetUp();
        registerGameComponents();
        useResources(BF_WORLD_FIXTURES);
        engine::Settings::install(engine::Settings());
        engine::Prefs::install(engine::Prefs::openInMemory());
        PlayerData::Reset();
        BaseFramework::EventManager::RemoveAllEvent();
        BaseFramework::TimerManager::StopAll();
        ClearPools();
        SceneManager::Reset();
        WorldRandom::Seed(7);

        std::vector<BuildBean> kinds(2);
        for (int i = 0; i < 2; ++i) kinds[i] = BuildBean{{}, i, "1000", i, 1};
        std::vector<MineralBean> minerals(2);
        for (int i = 0; i < 2; ++i) minerals[i] = MineralBean{{}, i, i + 1, "10"};
        levels[1] = {Row(2, 3, 0, 1), Row(-1, 4, -1, 0), Row(5, -2, 1, 0)};
        levels[2] = {Row(1, 1, 0, 0)};
        tables["Config/Bean/BuildBean"] = BaseFramework::SerializeUtil::SerializeToBinary(kinds);
        tables["Config/Bean/MineralBean"] = BaseFramework::SerializeUtil::SerializeToBinary(minerals);
        InstallTables();
        BaseFramework::SoundManager::Init();
    }
    void TearDown() override {
        BaseFramework::TimerManager::StopAll();
        BaseFramework::EventManager::RemoveAllEvent();
        SceneManager::Reset();
        ClearPools();
        PlayerData::Reset();
        ConfigHelper::SetByteSource(nullptr);
        ConfigHelper::ClearCache();
        engine::Prefs::install(nullptr);
        bftest::TemplateFixture::TearDown();
    }

    // Serves `levels` as the placement tables "SceneBuildData{N}Bean" (call again after a change).
    void InstallTables() {
        for (auto& [id, rows] : levels)
            tables["Config/Bean/SceneBuildData" + std::to_string(id) + "Bean"] =
                BaseFramework::SerializeUtil::SerializeToBinary(rows);
        ConfigHelper::ClearCache();
        auto served = tables;
        ConfigHelper::SetByteSource(
            [served](const std::string& path, std::string& error) -> std::optional<std::vector<uint8_t>> {
                if (auto found = served.find(path); found != served.end()) return found->second;
                error = "no resource " + path;
                return std::nullopt;
            });
        // The module keeps the tables it read when it was made.
        if (BuildingModule* module = BuildingModule::instance()) module->OnInit();
    }

    static void ClearPools() {
        BaseFramework::MonoPool<BuildingGo>::instance().Clear();
        BaseFramework::MonoPool<BombGo>::instance().Clear();
        BaseFramework::MonoPool<ExplosionGo>::instance().Clear();
        BaseFramework::MonoPool<GemGo>::instance().Clear();
    }

    // Frames of 1/30 s for at least `seconds` of game time, with the game's frame pump.
    void Run(double seconds) {
        if (!pump_) pump_ = engine::SceneObject::create("FramePump")->addComponent<FramePump>();
        eng().runFor(seconds, bftest::kFrame);
    }

    engine::Prefs& prefs() { return engine::Prefs::instance(); }
    std::optional<BuildingSerialData> Stored(int sceneID, int index) {
        std::string key = BuildingSerialData::KeyOf(sceneID, index);
        if (!prefs().hasKey(key)) return std::nullopt;
        return BaseFramework::SerializeUtil::Deserialize<BuildingSerialData>(
            std::string_view(prefs().getString(key)));
    }
    void Store(const BuildingSerialData& record) { record.Save(); }

    // The buildings placed under a scene's build root, in child order.
    static std::vector<BuildingGo*> Buildings(const SceneData* scene) {
        std::vector<BuildingGo*> out;
        engine::Transform* root = scene ? scene->buildRoot.get() : nullptr;
        if (!root) return out;
        for (engine::Transform* t : root->children())
            if (auto* b = t->gameObject()->getComponent<BuildingGo>()) out.push_back(b);
        return out;
    }
    static BuildingGo* BuildingOfRow(const SceneData* scene, int index) {
        for (BuildingGo* b : Buildings(scene))
            if (b->buildingSerialData.index == index) return b;
        return nullptr;
    }

    std::map<int, std::vector<SceneBuildDataBean>> levels;
    std::map<std::string, std::vector<uint8_t>> tables;

  private:
    engine::Ref<FramePump> pump_;
};

}  // namespace worldtest
