#include "app/DesktopWindow.h"

#include <SDL2/SDL.h>

#include "engine/core/Application.h"

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, int width, int height,
                                                   std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    return w;
}

DesktopWindow::~DesktopWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool DesktopWindow::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: engine::Application::quit(); return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine::Application::notifyFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine::Application::notifyFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine::Application::notifyPause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && engine::Application::isPaused())
                    engine::Application::notifyPause(false);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11) {
                    fullscreen_ = !fullscreen_;
                    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                }
                break;
            default: break;
        }
    }
    return true;
}

void DesktopWindow::present() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0x3a, 0x6e, 0xa5, 0xff);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}
