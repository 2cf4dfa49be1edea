#include "engine/window/Window.h"

#include <SDL2/SDL.h>

#include <epoxy/gl.h>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->screenshotFolder_ = options.screenshotFolder;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The run loop paces frames itself; a blocking swap would fight it.
    w->swapInterval_ = Application::vSyncCount() > 0 ? 1 : 0;
    SDL_GL_SetSwapInterval(w->swapInterval_);
    w->backend_ = std::make_shared<GlBackend>();
    RenderSystem::setDefaultBackend(w->backend_);
    if (auto* rs = Engine::instance().getSystem<RenderSystem>()) rs->setBackend(w->backend_);
    if (options.fullscreen) w->setFullscreen(true);
    w->updateScreen();
    log::info("Window: " + std::to_string(Screen::displaySize().x) + "x" +
              std::to_string(Screen::displaySize().y) + " pixels, " + GlBackend::describeContext());
    return w;
}

Window::~Window() {
    releaseBackend();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::releaseBackend() {
    // The backend's GL objects must go while the context still exists.
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
    frameFence_ = nullptr;
    if (!backend_) return;
    if (auto* rs = Engine::instance().getSystem<RenderSystem>(); rs && &rs->backend() == backend_.get())
        rs->setBackend(nullptr);
    RenderSystem::setDefaultBackend(nullptr);
    backend_.reset();
}

void Window::leaveAtExit(std::unique_ptr<Window> window) {
    if (!window) return;
    window->releaseBackend();
    window->listeners_.clear();
    // Held until the very end (the list is never destroyed), so leak checkers count the window
    // as in use rather than lost.
    static auto* left = new std::vector<Window*>();
    left->push_back(window.release());
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::sizeInPoints() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::updateScreen() {
    glm::ivec2 px = drawableSize(), pt = sizeInPoints();
    // The screen follows the drawable unless a size is pinned; then the drawable shows it fitted.
    Screen::setDisplaySize(px.x, px.y);
    Screen::setPixelRatio(pt.x > 0 ? static_cast<float>(px.x) / static_cast<float>(pt.x) : 1);
}

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning(std::string("Window: full screen refused: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    updateScreen();
}

std::string Window::nextScreenshotPath() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &local);
    return (screenshotFolder_.empty() ? std::string(".") : screenshotFolder_) + "/" + name;
}

void Window::handleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::notifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::notifyFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Application::notifyPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (Application::isPaused()) Application::notifyPause(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateScreen();
            break;
        default:
            break;
    }
}

bool Window::pumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            Application::quit();
            open = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            handleWindowEvent(e);
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
            setFullscreen(!fullscreen_);
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) {
            RenderSystem::get().requestScreenshot(nextScreenshotPath());
        }
        auto listeners = listeners_;
        for (auto& [id, listener] : listeners) listener(e);
    }
    return open;
}

void Window::present() {
    // The game may change the vertical sync setting at any time (it turns it off at start).
    int wanted = Application::vSyncCount() > 0 ? 1 : 0;
    if (wanted != swapInterval_) {
        SDL_GL_SetSwapInterval(wanted);
        swapInterval_ = wanted;
    }
    // Swapping a window without a screen (SDL's offscreen driver draws into a pbuffer) hands
    // nothing to the driver; a software renderer would then queue frame after frame of drawing
    // until its own limit, tens of megabytes. On a real screen the swap flushes anyway.
    glFlush();
    // Nor may the game run ahead of the driver: a frame waits until the one before it is drawn.
    // Each queued frame holds its drawing lists (Mesa's software renderer on several cores: about
    // 70 MB more resident without this wait).
    if (frameFence_) {
        auto fence = static_cast<GLsync>(frameFence_);
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(fence);
    }
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    SDL_GL_SwapWindow(window_);
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

std::uint64_t Window::addEventListener(EventListener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Window::removeEventListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine
