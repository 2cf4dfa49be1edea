/*
 * Builds the state each screen test starts from, runs its frames and turns taps into touch input.
 * SetUp resets the shared managers and installs callbacks that capture the fixture, so TearDown
 * has to remove those before the fixture goes away. A tap passes through tapAt() to step(), and so
 * advances two full frames with timers and ON_UPDATE. Tables given to setTable() are found ahead
 * of the shipped ones by the byte source installed in SetUp.
 */
#include "tests/screens/ScreensFixture.h"

#include <cstdlib>

#include "config/ConfigHelper.h"
#include "config/LocalizationManager.h"
#include "data/PlayerData.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/template/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/core/EventManager.h"
#include "framework/core/Global.h"
#include "framework/core/TimerManager.h"
#include "framework/resource/TPAtlasManager.h"
#include "framework/ui/dialog/DialogManager.h"
#include "framework/ui/dialog/DialogRoot.h"
#include "framework/ui/widget/ButtonExtension.h"
#include "game/GameComponents.h"
#include "screens/GuideModule.h"
#include "screens/ToastDialog.h"
#include "screens/WorldLink.h"

namespace bftest {

void ScreensTest::SetUp() {
    EngineTest::SetUp();
    engine::InputSystem::get();
    engine::Screen::setSize(750, 1334);
    registerGameComponents();
    engine::Templates::reset();
    engine::Resources::reset();
    // BF_SOURCE_DIR must be set, since a std::string cannot be built from a null pointer. A failed
    // assertion leaves SetUp here and skips the remaining steps.
    ASSERT_TRUE(engine::Resources::setRoot(std::string(std::getenv("BF_SOURCE_DIR")) + "/resources"));
    BaseFramework::TPAtlasManager::Reset();
    BaseFramework::UI::DialogManager::Reset();
    BaseFramework::UI::ButtonExtension::ResetGuard();
    BaseFramework::TimerManager::StopAll();
    BaseFramework::EventManager::RemoveAllEvent();
    // The in-memory store goes in before PlayerData is reset, so records loaded from then on come
    // from it.
    engine::Prefs::install(engine::Prefs::openInMemory());
    PlayerData::Reset();
    ConfigHelper::ClearCache();
    ConfigHelper::SetByteSource(
        [this](const std::string& path, std::string& error) -> std::optional<std::vector<uint8_t>> {
            if (auto it = tables_.find(path); it != tables_.end()) return it->second;
            auto asset = engine::Resources::tryLoad<engine::TextAsset>(path, error);
            if (!asset) return std::nullopt;
            return asset->bytes();
        });
    LocalizationManager::Instance().InitLanguage();
    if (GuideModule* guide = GuideModule::instance()) guide->Dispose();
    // Entries are matched by position, so their order is fixed. The lambdas read the fixture's
    // fields when called, so a test may still change guidePoints or character after SetUp.
    WorldLink::overrides() = {
        [this] { ++resumed; },
        [this] { ++portals; },
        [this](int kind) { collectHuds.push_back(kind); },
        [this] { return guidePoints; },
        [this]() -> std::optional<glm::vec3> { return character; },
    };
    engine::ui::EventSystem::ensure();
}

void ScreensTest::TearDown() {
    WorldLink::overrides() = {};
    if (GuideModule* guide = GuideModule::instance()) guide->Dispose();
    BaseFramework::TimerManager::StopAll();
    BaseFramework::TimerManager::OnUpdate();
    BaseFramework::EventManager::RemoveAllEvent();
    BaseFramework::UI::DialogManager::Reset();
    ConfigHelper::SetByteSource(nullptr);
    ConfigHelper::ClearCache();
    engine::Templates::reset();
    engine::Resources::reset();
    EngineTest::TearDown();
    // The records are reset while their store is still installed; the store is removed last.
    PlayerData::Reset();
    engine::Prefs::install(nullptr);
}

void ScreensTest::step(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        eng().runFrame(dt);
        // Set before the timers and ON_UPDATE listeners run, so both see this frame's length.
        BaseFramework::Global::deltaTime = dt;
        BaseFramework::TimerManager::OnUpdate();
        BaseFramework::EventManager::InvokeEvent("ON_UPDATE");
    }
}

void ScreensTest::seconds(double s, float dt) {
    // Adding 0.5 rounds to the nearest frame. With s = 0.2 and dt = 0.05f the quotient falls just
    // below 4, and plain truncation would run only 3 frames.
    step(static_cast<int>(s / dt + 0.5), dt);
}

glm::vec2 ScreensTest::ScreenCentre(const engine::ui::RectTransform* rect) {
    engine::ui::Rect r = rect->worldRect();
    glm::vec3 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f, rect->position().z);
    return engine::ui::RectTransformUtility::worldToScreenPoint(BaseFramework::UI::DialogRoot::uiCamera(),
                                                                centre);
}

void ScreensTest::tapAt(glm::vec2 p) {
    // Press and release go into separate frames, at the same point, so the event system meets them
    // one after the other.
    engine::Input::pushTouch(0, engine::RawTouch::Down, p);
    step(1);
    engine::Input::pushTouch(0, engine::RawTouch::Up, p);
    step(1);
}

void ScreensTest::tap(const engine::Component* onObject) {
    // On null this returns without sending a touch, but the calling test carries on.
    ASSERT_NE(onObject, nullptr);
    tapAt(ScreenCentre(engine::ui::RectTransform::of(onObject->gameObject())));
}

void ScreensTest::setTable(const std::string& name, std::vector<uint8_t> bytes) {
    tables_["Config/Bean/" + name] = std::move(bytes);
    // Drops tables already read, so the next lookup reaches the replacement.
    ConfigHelper::ClearCache();
}

}  // namespace bftest
