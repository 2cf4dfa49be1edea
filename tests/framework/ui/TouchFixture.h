#pragma once
// The framework fixture plus a root canvas (scale 1 on the 750 × 1334 screen, so canvas units are
// pixels), an event system, elements to touch and touches that last a chosen time.

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"
#include "tests/framework/ui/UiTestBase.h"

namespace uifw {

class TouchTest : public UiFrameworkTest {
  protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        engine::SceneObject* root = engine::ui::createUiObject("Canvas");
        canvas = root->addComponent<engine::ui::Canvas>();
        root->addComponent<engine::ui::CanvasScaler>();
        engine::SceneObject::create("EventSystem")->addComponent<engine::ui::EventSystem>();
    }

    // An image of `size` centred at `centre` (pixels from the lower-left) under `parent`.
    engine::ui::Image* element(const std::string& name, glm::vec2 centre, glm::vec2 size = {100, 100},
                               engine::ui::RectTransform* parent = nullptr) {
        engine::ui::RectTransform* p = parent ? parent : canvas->rectTransform();
        engine::SceneObject* o = engine::ui::createUiObject(name, p);
        auto* rt = engine::ui::RectTransform::of(o);
        rt->setAnchors({0, 0}, {0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(centre);
        return o->addComponent<engine::ui::Image>();
    }

    void down(glm::vec2 p) {
        engine::Input::pushTouch(0, engine::RawTouch::Down, p);
        frames(1);
    }
    // The finger comes up after `seconds` more of game time, in one frame.
    void upAfter(glm::vec2 p, float seconds) {
        float rest = pass(seconds);
        engine::Input::pushTouch(0, engine::RawTouch::Up, p);
        eng().runFrame(rest);
    }
    void move(glm::vec2 p) {
        engine::Input::pushTouch(0, engine::RawTouch::Move, p);
        frames(1);
    }
    void tapFor(glm::vec2 p, float seconds) {
        down(p);
        upAfter(p, seconds);
    }
    // Lets game time pass without touching.
    void wait(float seconds) { eng().runFrame(pass(seconds)); }
    // Runs frames of the longest step the clock takes until at most one such step is left.
    float pass(float seconds) {
        const float step = 0.25f;
        while (seconds > step) {
            eng().runFrame(step);
            seconds -= step;
        }
        return seconds;
    }

    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace uifw
