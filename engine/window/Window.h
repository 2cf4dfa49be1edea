#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, high-density aware, that
// installs the GL backend for the renderer, keeps Screen's size current and turns window events
// into the engine's app notifications (focus; minimise as pause; close as quit). F11 toggles full
// screen, F12 saves a screenshot. Other events go to the listeners (the input layer feeds on
// them). Works without a display through SDL's "offscreen" video driver (EGL on Mesa).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace engine {

class GlBackend;

struct WindowOptions {
    std::string title = "Blastfield";
    int width = 450, height = 800;  // in points; the drawable may have more pixels
    bool resizable = true;
    bool hidden = false;
    bool fullscreen = false;
    // Where F12 puts its screenshots.
    std::string screenshotFolder = ".";
};

class Window {
  public:
    // Null and a message when no window or no GL 3.3 core context can be had.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    // For a process about to end: the renderer lets go of the window's backend now, and the window
    // with its GL context is left for the system to reclaim at exit. Tearing the context down frees
    // the driver's compiled shaders one by one (about 50 ms in Mesa's software renderer), which
    // only delays the exit.
    static void leaveAtExit(std::unique_ptr<Window> window);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending events; false once the window was closed.
    bool pumpEvents();
    // Shows the frame just drawn.
    void present();
    // Makes this window's GL context the current one (after another window took it).
    void makeCurrent();

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    glm::ivec2 drawableSize() const;
    glm::ivec2 sizeInPoints() const;
    const std::shared_ptr<GlBackend>& backend() const { return backend_; }
    SDL_Window* sdlWindow() const { return window_; }

    using EventListener = std::function<void(const SDL_Event&)>;
    std::uint64_t addEventListener(EventListener listener);
    void removeEventListener(std::uint64_t id);

    // The file name F12 would use now ("screenshot-YYYYMMDD-HHMMSS.png" in the folder).
    std::string nextScreenshotPath() const;

  private:
    Window() = default;
    void releaseBackend();
    void updateScreen();
    void handleWindowEvent(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::shared_ptr<GlBackend> backend_;
    bool fullscreen_ = false;
    int swapInterval_ = 0;
    // The fence after the previous frame's drawing (a GLsync): at most one frame waits in the
    // driver at a time.
    void* frameFence_ = nullptr;
    std::string screenshotFolder_;
    std::vector<std::pair<std::uint64_t, EventListener>> listeners_;
    std::uint64_t nextListener_ = 1;
};

}  // namespace engine
