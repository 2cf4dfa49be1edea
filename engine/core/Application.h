#pragma once
// App settings and app-wide notifications. Focus, pause and quit reach every enabled component
// of an active object through its OnApplicationFocus/Pause/Quit hooks.

#include <string>

namespace engine {

class Application {
  public:
    // Frames per second the real-time loop paces to; -1 means as fast as possible.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static int vSyncCount();
    static void setVSyncCount(int count);

    static const std::string& version();
    static void setVersion(std::string version);
    // "English" unless the platform says otherwise (LANG on the desktop).
    static const std::string& systemLanguage();
    static void setSystemLanguage(std::string language);
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(std::string path);
    static const std::string& streamingAssetsPath();
    static void setStreamingAssetsPath(std::string path);

    static bool isFocused();
    static bool isPaused();
    static bool isHeadless();
    static void setHeadless(bool headless);

    // Platform events: the window layer (or a test) reports them; the engine tells the components.
    static void notifyFocus(bool hasFocus);
    static void notifyPause(bool paused);

    // Asks the run loop to end after the current frame; components hear OnApplicationQuit then.
    static void quit();
    static bool quitRequested();
    static void clearQuitRequest();
};

}  // namespace engine
