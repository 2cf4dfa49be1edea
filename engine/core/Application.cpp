/*
 * Keeps the process-wide settings and the focus, pause and quit flags in one state object, reached
 * through app(). The getters and setters work on its fields directly, while notifyFocus() and
 * notifyPause() also pass the change to components through the engine's broadcast. quit() only
 * raises a flag that a run loop has to poll with quitRequested(); Engine::reset() lowers it again.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <cstdlib>

#include "engine/core/Engine.h"

#ifndef BF_VERSION
#define BF_VERSION "0.0.0"
#endif

namespace engine {
namespace {

std::string languageFromEnvironment() {
    const char* lang = std::getenv("LANG");
    if (!lang) return "English";
    std::string code(lang, 2);
    // Only the first two letters count: "de_DE.UTF-8" gives "de" and so German, while an unlisted
    // code such as "pt" ends at English.
    if (code == "zh") return "Chinese";
    if (code == "fr") return "French";
    if (code == "de") return "German";
    if (code == "ja") return "Japanese";
    if (code == "es") return "Spanish";
    return "English";
}

struct AppState {
    int targetFrameRate = -1;
    int vSyncCount = 1;
    std::string version = BF_VERSION;
    std::string language = languageFromEnvironment();
    std::string dataPath;
    std::string streamingPath;
    bool focused = true;
    bool paused = false;
    bool headless = false;
    // The one atomic field, so a quit request can be raised from another thread; the plain fields
    // have no such protection.
    std::atomic<bool> quit{false};
};

// Built on the first call, which is also when LANG is read.
AppState& app() {
    static AppState s;
    return s;
}

}  // namespace

int Application::targetFrameRate() {
    return app().targetFrameRate;
}
void Application::setTargetFrameRate(int fps) {
    // Zero and negative rates share one stored value: 0 and -30 both become -1, 60 stays 60.
    app().targetFrameRate = fps <= 0 ? -1 : fps;
}
int Application::vSyncCount() {
    return app().vSyncCount;
}
void Application::setVSyncCount(int count) {
    app().vSyncCount = count < 0 ? 0 : count;
}
const std::string& Application::version() {
    return app().version;
}
void Application::setVersion(std::string version) {
    app().version = std::move(version);
}
const std::string& Application::systemLanguage() {
    return app().language;
}
void Application::setSystemLanguage(std::string language) {
    app().language = std::move(language);
}
const std::string& Application::persistentDataPath() {
    return app().dataPath;
}
void Application::setPersistentDataPath(std::string path) {
    app().dataPath = std::move(path);
}
const std::string& Application::streamingAssetsPath() {
    return app().streamingPath;
}
void Application::setStreamingAssetsPath(std::string path) {
    app().streamingPath = std::move(path);
}
bool Application::isFocused() {
    return app().focused;
}
bool Application::isPaused() {
    return app().paused;
}
bool Application::isHeadless() {
    return app().headless;
}
void Application::setHeadless(bool headless) {
    app().headless = headless;
}

void Application::notifyFocus(bool hasFocus) {
    // Stored before the broadcast, so a hook that calls isFocused() already sees the new value.
    app().focused = hasFocus;
    Engine::instance().broadcast([](Component& c, bool v) { c.OnApplicationFocus(v); }, hasFocus);
}

void Application::notifyPause(bool paused) {
    app().paused = paused;
    Engine::instance().broadcast([](Component& c, bool v) { c.OnApplicationPause(v); }, paused);
}

void Application::quit() {
    app().quit = true;
}
bool Application::quitRequested() {
    return app().quit;
}
void Application::clearQuitRequest() {
    app().quit = false;
}

}  // namespace engine
