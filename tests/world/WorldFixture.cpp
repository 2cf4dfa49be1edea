/*
 * Brings the engine's shared state to a known point before a test, builds small scenes in code and
 * moves time forward by hand. SetUp clears registries, timers, events and saved data and TearDown
 * clears them again, because this static state outlives a single test object. The builders hang
 * their objects into the live scene, and step then advances the engine, the timers and the update
 * event in that order, so a test builds first and steps afterwards.
 */
#include "tests/world/WorldFixture.h"

#include <cstdlib>
#include <string>

#include "core/GameManager.h"
#include "data/PlayerData.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
// The mover's physics shape must be complete where a mover is added (Collider.h keeps it opaque).
#include "engine/physics/PhysicsWorld.h"
#include "engine/registry/EngineComponents.h"
#include "framework/core/Global.h"
#include "framework/monopool/MonoPool.h"
#include "framework/sound/AudioSourceCell.h"
#include "framework/sound/SoundManager.h"
#include "world/WorldComponents.h"

namespace bftest {

void WorldTest::SetUp() {
    EngineTest::SetUp();
    engine::registerEngineComponents();
    registerWorldComponents();
    engine::Templates::reset();
    engine::Resources::reset();
    // ASSERT_TRUE returns from SetUp when the root is refused, so nothing below runs and env stays
    // null.
    ASSERT_TRUE(engine::Resources::setRoot(std::string(std::getenv("BF_SOURCE_DIR")) + "/resources"));
    BaseFramework::TimerManager::StopAll();
    BaseFramework::EventManager::RemoveAllEvent();
    WorldScreens::Reset();
    // The store lives in memory, so what a test saves does not end up in a preference file on
    // disk.
    engine::Prefs::install(engine::Prefs::openInMemory());
    PlayerData::Reset();
    CounterInfo::instance().guideStep = 6;
    BaseFramework::MonoPool<BaseFramework::AudioSourceCell>::instance().Clear();
    BaseFramework::SoundManager::Init();
    env = engine::SceneObject::create("Env");
}

void WorldTest::TearDown() {
    BaseFramework::TimerManager::StopAll();
    BaseFramework::TimerManager::OnUpdate();
    BaseFramework::EventManager::RemoveAllEvent();
    WorldScreens::Reset();
    engine::Templates::reset();
    engine::Resources::reset();
    EngineTest::TearDown();
    PlayerData::Reset();
    engine::Prefs::install(nullptr);
}

void WorldTest::step(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        eng().runFrame(dt);
        // Written before the timers and ON_UPDATE listeners run, so both see the length of the
        // current frame.
        BaseFramework::Global::deltaTime = dt;
        BaseFramework::TimerManager::OnUpdate();
        BaseFramework::EventManager::InvokeEvent("ON_UPDATE");
    }
}

// Rounds to the nearest whole frame instead of cutting off: 0.3 s at a dt of 0.1f divides to just
// under 3, which a bare cast would turn into 2 frames; adding 0.5 gives 3.
void WorldTest::seconds(double s, float dt) {
    step(static_cast<int>(s / dt + 0.5), dt);
}

PlayerController* WorldTest::makePlayer(glm::vec3 position) {
    auto* o = engine::SceneObject::create("Player", env->transform());
    o->setTag("Player");
    o->transform()->setLocalPosition(position);
    auto* mover = o->addComponent<engine::CharacterController>();
    mover->setRadius(0.25f);
    mover->setHeight(1.0f);
    // The centre is raised by half the height, which puts the object's origin at the mover's foot,
    // not its middle.
    mover->setCenter(glm::vec3(0.0f, 0.5f, 0.0f));
    auto* player = o->addComponent<PlayerController>();
    player->character = mover;
    return player;
}

JoyStick* WorldTest::makeStick() {
    using engine::ui::RectTransform;
    engine::ui::EventSystem::ensure();
    auto* root = engine::SceneObject::create("JoyStick");
    root->replaceTransform<RectTransform>();
    root->addComponent<engine::ui::Canvas>();
    auto* pad = engine::SceneObject::create("Pad", root->transform());
    auto* padRect = pad->replaceTransform<RectTransform>();
    // Anchors on opposite corners with a zero size delta make the pad take its parent's whole
    // rectangle, whatever the screen size.
    padRect->setAnchors({0, 0}, {1, 1});
    padRect->setSizeDelta({0, 0});
    auto image = [](engine::SceneObject* parent, const char* name, float size) {
        auto* o = engine::SceneObject::create(name, parent->transform());
        o->replaceTransform<RectTransform>()->setSizeDelta({size, size});
        auto* img = o->addComponent<engine::ui::Image>();
        // The stick's own pictures never count as interface under a finger.
        img->setRaycastTarget(false);
        return img;
    };
    auto* stick = root->addComponent<JoyStick>();
    stick->m_OnPad = pad;
    stick->m_Bottom = image(pad, "Bottom", 200);
    stick->m_Stick = image(pad, "Stick", 80);
    // Switched off only after both images hang below it; the root and its JoyStick stay active.
    pad->setActive(false);
    return stick;
}

engine::ui::Image* WorldTest::makeButton() {
    using engine::ui::RectTransform;
    auto* root = engine::SceneObject::create("Buttons");
    root->replaceTransform<RectTransform>();
    auto* canvas = root->addComponent<engine::ui::Canvas>();
    canvas->setSortingOrder(5);
    auto* o = engine::SceneObject::create("Button", root->transform());
    auto* rect = o->replaceTransform<RectTransform>();
    rect->setAnchors({0, 0}, {0, 0});
    rect->setPivot({0, 0});
    rect->setSizeDelta({100, 100});
    // Unlike the images of makeStick, this one keeps its raycast target as created.
    return o->addComponent<engine::ui::Image>();
}

}  // namespace bftest
