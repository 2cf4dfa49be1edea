// blastfield: the desktop game. With --headless it runs the same game loop on a fixed 1/30 s step
// without window, GPU or sound.

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopWindow.h"
#include "app/GameBoot.h"
#include "app/InputFile.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/RunLoop.h"
#include "engine/core/Screen.h"
#include "engine/input/InputRecorder.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/MemoryTrimSystem.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/settings/UserFolders.h"
#include "engine/uirender/UiRenderSystem.h"
#include "game/AutoPlayer.h"
#include "game/ProgressTrace.h"
#include "game/RunReport.h"

namespace {

void onSignal(int) {
    engine::Application::quit();
}

std::filesystem::path defaultResources(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return exe.parent_path().parent_path() / "resources";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = parseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "blastfield: %s\n%s", error.c_str(), usageText().c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("blastfield %s\n", BF_VERSION);
        return 0;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    std::filesystem::path resources =
        cl->resources.empty() ? defaultResources(argv[0]) : std::filesystem::path(cl->resources);
    engine::Settings::install(engine::Settings::loadStandard(resources / "Settings" / "settings.json"));
    if (!engine::Resources::setRoot(resources)) {
        std::fprintf(stderr, "blastfield: no resources at %s (use --resources DIR)\n", resources.c_str());
        return 1;
    }
    engine::Application::setVersion(BF_VERSION);
    engine::Application::setHeadless(cl->headless);
    std::filesystem::path dataFolder =
        engine::resolveDataFolder(cl->dataDir, engine::Settings::instance().getString("DataDir"));
    engine::Application::setPersistentDataPath(dataFolder.string());
    engine::Application::setStreamingAssetsPath((resources / "StreamingAssets").string());
    // Two games on one store would each overwrite the other's progress: the second one stops.
    if (engine::Prefs& prefs = engine::Prefs::openInstance(dataFolder); prefs.inUseElsewhere()) {
        std::fprintf(stderr,
                     "blastfield: another Blastfield is running on the saved game in %s; close it first\n",
                     dataFolder.c_str());
        engine::Prefs::install(nullptr);
        return 1;
    }
    engine::Engine::instance().ensureSystem<engine::PrefsSystem>();
    engine::Engine::instance().ensureSystem<engine::MemoryTrimSystem>();
    engine::Font::setDefaultFolder((resources / "Font").string());

    std::unique_ptr<DesktopWindow> window;
    if (!cl->headless) {
        window = DesktopWindow::open("Blastfield", cl->windowWidth, cl->windowHeight, error);
        if (!window) {
            std::fprintf(stderr, "blastfield: cannot open a window (%s); use --headless\n", error.c_str());
            return 1;
        }
    }

    if (!cl->screen.empty()) {
        glm::ivec2 size = *engine::Screen::parseSize(cl->screen);
        engine::Screen::setSize(size.x, size.y);
    }
    if (!cl->safeArea.empty()) engine::Screen::setSafeArea(*engine::Screen::parseSafeArea(cl->safeArea));
    if (!cl->input.empty()) {
        std::optional<std::string> text = readInputFile(cl->input, error);
        auto events = text ? engine::parseInputScript(*text, error) : std::nullopt;
        if (!events) {
            std::fprintf(stderr, "blastfield: cannot play %s: %s\n", cl->input.c_str(), error.c_str());
            return 2;
        }
        engine::playInputScript(std::make_shared<engine::InputScript>(std::move(*events)));
    }
    if (!cl->record.empty() && !engine::startInputRecording(cl->record, error)) {
        std::fprintf(stderr, "blastfield: %s\n", error.c_str());
        return 2;
    }

    RunReport::CountExceptions();
    // Before the records' own end-of-frame save, so that what the store holds is always traced.
    if (!cl->progress.empty() && !ProgressTrace::Start(cl->progress, error)) {
        std::fprintf(stderr, "blastfield: %s\n", error.c_str());
        return 2;
    }
    applySettings();
    installGameServices(window != nullptr, cl->gm);
    // The renderer runs headless too (on the null backend), so drawing code needs no special case.
    engine::RenderSystem::get();
    engine::UiRenderSystem::install();
    registerGameScenes();
    engine::SceneManager::loadScene(kFirstScene);
    if (cl->autoplay) AutoPlayer::Install();

    engine::RunOptions run;
    run.realTime = !cl->headless && !cl->fixedStep;
    // A window that is minimised or in the background holds the game (the records were saved
    // when it lost focus); headless runs never lose focus.
    run.holdWhileInactive = window != nullptr;
    run.maxFrames = cl->frames;
    // A screenshot alone shows the first frame; with --frames N, frame N.
    const bool shoot = !cl->screenshot.empty();
    if (shoot && run.maxFrames < 0) run.maxFrames = 1;
    std::int64_t framesStarted = 0;
    bool shotSaved = false;
    run.beforeFrame = [&] {
        // The frame before this one showed the main screen: that was the last.
        if (cl->untilMainScreen && mainScreenShown()) return false;
        if (!window) return true;
        if (shoot && ++framesStarted == run.maxFrames)
            engine::RenderSystem::get().requestScreenshot(
                cl->screenshot, [&](bool ok, const std::string&) { shotSaved = ok; });
        return window->pumpEvents();
    };
    if (window) run.afterFrame = [&] { window->present(); };
    engine::runLoop(run);
    // The report reads the world as the last frame left it, before anything is torn down.
    bool reportFailed = false;
    if (!cl->report.empty() && !RunReport::Write(cl->report, error)) {
        std::fprintf(stderr, "blastfield: %s\n", error.c_str());
        reportFailed = true;
    }
    engine::Engine::instance().shutdown();
    engine::stopInputRecording();
    engine::Prefs::install(nullptr);  // commits what is pending and closes the store
    DesktopWindow::leaveAtExit(std::move(window));
    if (shoot && !shotSaved) {
        std::fprintf(stderr, "blastfield: no screenshot was saved to %s\n", cl->screenshot.c_str());
        return 1;
    }
    return reportFailed ? 1 : 0;
}
