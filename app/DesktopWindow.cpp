#include "app/DesktopWindow.h"

#include <SDL2/SDL.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/SdlGamepad.h"
#include "engine/input/SdlInput.h"

namespace {

// SDL gives window points from the top-left; touches are screen pixels from the bottom-left, and
// the screen may be shown scaled inside the drawable (a pinned phone shape).
glm::vec2 fromWindowPoints(int x, int y) {
    float ratio = engine::Screen::pixelRatio();
    glm::vec2 drawable(engine::Screen::displaySize());
    return engine::Screen::fromDisplay(
        {static_cast<float>(x) * ratio, drawable.y - static_cast<float>(y) * ratio});
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, int width, int height,
                                                   std::string& error) {
    engine::WindowOptions options;
    options.title = title;
    options.width = width;
    options.height = height;
    auto window = engine::Window::open(options, error);
    if (!window) return nullptr;
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->window_ = std::move(window);
    DesktopWindow* raw = w.get();
    w->window_->addEventListener([raw](const SDL_Event& e) { raw->feedInput(e); });
    // A controller steers like the stick; without one (or without SDL's support) nothing changes.
    engine::SdlGamepad::start();
    return w;
}

void DesktopWindow::leaveAtExit(std::unique_ptr<DesktopWindow> window) {
    if (window) engine::Window::leaveAtExit(std::move(window->window_));
}

void DesktopWindow::feedInput(const SDL_Event& e) {
    using engine::Input;
    using engine::RawTouch;
    if (engine::SdlGamepad::handleEvent(e)) return;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send mouse events; those are handled as fingers below.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            mouseDown_ = true;
            lastMouse_ = fromWindowPoints(e.button.x, e.button.y);
            Input::pushTouch(0, RawTouch::Down, lastMouse_);
            break;
        case SDL_MOUSEMOTION:
            if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) break;
            lastMouse_ = fromWindowPoints(e.motion.x, e.motion.y);
            Input::pushTouch(0, RawTouch::Move, lastMouse_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_ || e.button.which == SDL_TOUCH_MOUSEID)
                break;
            mouseDown_ = false;
            Input::pushTouch(0, RawTouch::Up, fromWindowPoints(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window from the top-left.
            glm::vec2 drawable(engine::Screen::displaySize());
            glm::vec2 p =
                engine::Screen::fromDisplay({e.tfinger.x * drawable.x, (1 - e.tfinger.y) * drawable.y});
            RawTouch what = e.type == SDL_FINGERDOWN ? RawTouch::Down
                            : e.type == SDL_FINGERUP ? RawTouch::Up
                                                     : RawTouch::Move;
            // Offset so touch-screen fingers never share an id with the mouse.
            Input::pushTouch(1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF), what, p);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
                mouseDown_ = false;
                Input::pushTouch(0, RawTouch::Cancel, lastMouse_);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            engine::KeyCode k = engine::keyFromSdl(e.key.keysym.sym);
            if (k != engine::KeyCode::None) Input::pushKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        default:
            break;
    }
}
