// Plays arbitrary input scripts into one running headless game. A crash, a sanitizer report or an
// exception on the log's exception channel is a finding.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameBoot.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecorder.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/uirender/UiRenderSystem.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr double kLongest = 10.0;  // game seconds of one input

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string resources = BF_RESOURCES_DIR;
    engine::Settings::install(engine::Settings::loadStandard(resources + "/Settings/settings.json"));
    if (!engine::Resources::setRoot(resources)) std::abort();
    engine::Application::setHeadless(true);
    engine::Prefs::install(engine::Prefs::openInMemory());
    engine::Font::setDefaultFolder(resources + "/Font");
    engine::log::addListener([](const engine::LogEntry& entry) {
        if (entry.channel == engine::LogChannel::Exception) std::abort();
    });
    applySettings();
    installGameServices(false);
    engine::RenderSystem::get();
    engine::UiRenderSystem::install();
    registerGameScenes();
    engine::SceneManager::loadScene(kFirstScene);
    // Past the loading screen.
    engine::Engine::instance().runFrames(45, kFrame);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto events =
        engine::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!events || events->empty()) return 0;
    // The script's times count from now; what lies past the longest stretch is dropped.
    const double now = engine::Time::time();
    std::erase_if(*events, [](const engine::InputEvent& e) { return e.time > kLongest; });
    if (events->empty()) return 0;
    for (engine::InputEvent& e : *events) e.time += now;
    const double end = events->back().time + 0.5;
    engine::playInputScript(std::make_shared<engine::InputScript>(std::move(*events)));
    engine::Engine& engine = engine::Engine::instance();
    while (engine::Time::time() < end) engine.runFrame(kFrame);
    engine::playInputScript(nullptr);
    return 0;
}
