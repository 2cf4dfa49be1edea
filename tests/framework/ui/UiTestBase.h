#pragma once
// A fresh engine with a 750 × 1334 portrait screen, the interface framework's components and the
// test dialogs registered, and this folder's resources (test templates plus the shipped
// interface resources) as the resource root.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "engine/ui/UiObject.h"
#include "framework/ui/UiComponents.h"
#include "framework/ui/dialog/DialogManager.h"
#include "tests/framework/ui/TestDialogs.h"
#include "tests/support/EngineFixture.h"

namespace uifw {

class UiFrameworkTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::InputSystem::get();
        engine::Screen::setSize(750, 1334);
        BaseFramework::UI::RegisterUiComponents();
        RegisterTestDialogs();
        engine::Templates::reset();
        engine::Resources::reset();
        ASSERT_TRUE(engine::Resources::setRoot(BF_UI_TEST_RESOURCES));
        BaseFramework::UI::DialogManager::Reset();
        DialogProbe::events.clear();
    }
    void TearDown() override {
        BaseFramework::UI::DialogManager::Reset();
        engine::Templates::reset();
        engine::Resources::reset();
        EngineTest::TearDown();
    }
    static void pressBack() { engine::Input::pushKey(engine::KeyCode::Escape, true); }
    static void releaseBack() { engine::Input::pushKey(engine::KeyCode::Escape, false); }
};

}  // namespace uifw
