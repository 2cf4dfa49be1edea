#pragma once
// The game's desktop window: the engine window (GL context, renderer backend, app notifications,
// F11 full screen, F12 screenshot) plus the desktop's input: the left mouse button acts as
// finger 0, touch-screen fingers keep their own ids, and keys go to the input layer (Escape and
// the Android back key are the back key).

#include <memory>
#include <string>

#include "engine/window/Window.h"

class DesktopWindow {
  public:
    // Null and a message when no window can be opened (no display).
    static std::unique_ptr<DesktopWindow> open(const std::string& title, int width, int height,
                                               std::string& error);

    // Handles pending events; false once the window was closed.
    bool pumpEvents() { return window_->pumpEvents(); }
    void present() { window_->present(); }
    engine::Window& window() { return *window_; }
    // At the end of the game: the GL context is left for the system to reclaim (see
    // engine::Window::leaveAtExit).
    static void leaveAtExit(std::unique_ptr<DesktopWindow> window);

  private:
    DesktopWindow() = default;
    void feedInput(const union SDL_Event& e);
    std::unique_ptr<engine::Window> window_;
    bool mouseDown_ = false;
    glm::vec2 lastMouse_{0.0f};
};
