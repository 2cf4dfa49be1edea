/*
 * Feeds SDL events into the game's input queue. Each event goes through one switch: left mouse
 * button and finger events become touches through Input::pushTouch, and key events are mapped by
 * keyFromSdl and go to Input::pushKey. Positions are turned into pixels counted from the bottom
 * left before they are pushed. A false result tells the caller that the event was not taken here.
 */
#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

// SDL counts y down from the top; the game counts it up from the bottom.
glm::vec2 toScreen(float x, float y, int height) {
    // In a window 720 high, y = 700 from the top becomes 20 from the bottom.
    return {x, static_cast<float>(height) - y};
}

// Finger ids of real touches start above the mouse's finger 0.
int fingerId(SDL_FingerID id) {
    // The remainder is taken before the cast so that SDL's 64-bit id fits an int: id 2345 gives
    // 346.
    return 1 + static_cast<int>(id % 1000);
}

}  // namespace

bool handleSdlInputEvent(const SDL_Event& e, int w, int h) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also sends the touch itself as a finger event, so letting its mouse copy through
            // would report one touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Input::pushTouch(0, e.type == SDL_MOUSEBUTTONDOWN ? RawTouch::Down : RawTouch::Up,
                             toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), h));
            return true;
        case SDL_MOUSEMOTION:
            // Motion arrives while the mouse merely hovers too; it counts as a finger moving only
            // while the left button is held.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
            Input::pushTouch(0, RawTouch::Move,
                             toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), h));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            RawTouch what = e.type == SDL_FINGERDOWN ? RawTouch::Down
                            : e.type == SDL_FINGERUP ? RawTouch::Up
                                                     : RawTouch::Move;
            // Finger positions are fractions of the window: in 1280 x 720, (0.5, 0.25) is pixel
            // (640, 180) from the top, pushed as (640, 540).
            Input::pushTouch(
                fingerId(e.tfinger.fingerId), what,
                toScreen(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h), h));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key keeps sending key-downs; the repeats are swallowed here so that one press
            // is pushed once.
            if (e.key.repeat) return true;
            KeyCode k = keyFromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) return false;
            Input::pushKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

KeyCode keyFromSdl(std::int32_t k) {
    // The offset carries over only while KeyCode lists its letters in one unbroken run, as SDL
    // does: SDLK_c is A + 2. The digits and F1 to F12 below need the same.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
