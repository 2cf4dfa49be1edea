#pragma once
// The desktop window: an SDL window that turns window events into the engine's app notifications
// (focus, minimise as pause, close as quit). F11 toggles full screen.

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

class DesktopWindow {
public:
    // Null and a message when no window can be opened (no display).
    static std::unique_ptr<DesktopWindow> open(const std::string& title, int width, int height, std::string& error);
    ~DesktopWindow();

    // Handles pending events; false once the window was closed.
    bool pumpEvents();
    void present();

private:
    DesktopWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool fullscreen_ = false;
};
