#pragma once
// Surroundings of the effect tests: a fresh engine whose frames also advance the framework's
// timers (as the game manager does), the effect components registered, the fixture folder as
// the resources, and made-up frames for animations built in code.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/registry/EngineComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/core/Global.h"
#include "framework/core/TimerManager.h"
#include "framework/coroutine/CoroutineTaskManager.h"
#include "framework/effect/EffectComponents.h"
#include "tests/support/TemplateFixture.h"

namespace bftest {

struct TimerDriver : engine::ComponentBase<TimerDriver> {
    void Update() override {
        BaseFramework::Global::deltaTime = engine::Time::deltaTime();
        BaseFramework::TimerManager::OnUpdate();
    }
};

class EffectTest : public TemplateFixture {
  protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        engine::registerEngineComponents();
        BaseFramework::RegisterEffectComponents();
        ClearTimers();
        useResources(BF_EFFECT_FIXTURES);
        engine::SceneObject::create("GameManager")->addComponent<TimerDriver>();
    }
    void TearDown() override {
        ClearTimers();
        BaseFramework::TaskHelper::CheckAndRecycle();
        TemplateFixture::TearDown();
    }
    static void ClearTimers() {
        BaseFramework::TimerManager::StopAll();
        BaseFramework::Global::deltaTime = 0;
        BaseFramework::TimerManager::OnUpdate();
    }

    // `count` distinct frames named "f0", "f1", ...
    static std::vector<engine::ui::SpriteRef> makeFrames(int count) {
        std::vector<engine::ui::SpriteRef> out;
        for (int i = 0; i < count; ++i) {
            auto sprite = std::make_shared<engine::ui::Sprite>();
            sprite->name = "f" + std::to_string(i);
            out.push_back(sprite);
        }
        return out;
    }
    // The index of the image's sprite among the frames, -1 when it shows none of them.
    static int shownFrame(const engine::ui::Image* image, const std::vector<engine::ui::SpriteRef>& frames) {
        for (size_t i = 0; i < frames.size(); ++i)
            if (image->sprite() == frames[i]) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace bftest
