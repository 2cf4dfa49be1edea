#pragma once
// Touches and keys as game code reads them during a frame. Positions are in pixels with the origin
// at the bottom-left of the screen, y up. On the desktop the left mouse button is finger 0.
// Escape is the phone's back key.
//
// Raw events (from SDL, a script or a test) are queued with push*() and become this frame's
// touches when the frame starts: a finger that went down is Began, one that moved is Moved, one
// held still is Stationary, one lifted is Ended (reported for that one frame), a lost one Cancelled.

#include <functional>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    glm::vec2 rawPosition{0.0f};  // where the finger went down
};

enum class KeyCode {
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

std::string_view keyName(KeyCode key);
KeyCode keyFromName(std::string_view name);  // KeyCode::None when unknown

enum class RawTouch { Down, Move, Up, Cancel };

class Input {
  public:
    static int touchCount();
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();
    static bool getKeyDown(KeyCode key);  // went down in this frame
    static bool getKey(KeyCode key);      // held
    static bool getKeyUp(KeyCode key);    // released in this frame

    static void pushTouch(int fingerId, RawTouch what, glm::vec2 position);
    static void pushKey(KeyCode key, bool down);

    // The left stick of the game controller in use, each axis -1..1 with y up; zero without one.
    static glm::vec2 gamepadLeftStick();
    static void setGamepadLeftStick(glm::vec2 axes);

    // Shakes the game controller in use at `strength` (0..1) for `seconds`. Nothing happens where
    // none can rumble: no controller, one without motors, or no platform layer (headless, tests).
    static void rumble(float strength, float seconds);
    // Where rumble goes: the controller layer installs SDL's when it starts; a test installs a
    // fake; an empty sink switches rumble off. Kept across engine resets (it is the platform's).
    using RumbleSink = std::function<void(float strength, float seconds)>;
    static void setRumbleSink(RumbleSink sink);
};

// Turns the queued raw events into the frame's touches and key states.
class InputSystem : public System {
  public:
    static InputSystem& get();
    void onFrameStart(float dt) override;
    // Forgets every finger, key and queued event (engine reset).
    void onShutdown() override;
};

}  // namespace engine
