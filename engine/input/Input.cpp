/*
 * Queues raw touches and keys as they arrive and turns them into a steady picture once per frame.
 * The push functions only append to the queue; the frame start feeds any script into it, drains it
 * and rebuilds the touch list and key flags that the getters read until the next frame. An event
 * that would hide an earlier one of the same frame stays queued, along with everything behind it,
 * so order is kept. Each event is recorded when it is applied, not when it is pushed.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <glm/common.hpp>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecorder.h"

namespace engine {
namespace {

struct RawEvent {
    bool isKey = false;
    int finger = 0;
    RawTouch what = RawTouch::Down;
    glm::vec2 position{0.0f};
    KeyCode key = KeyCode::None;
    bool down = false;
};

// `alive` turns false on a lift or cancel. The entry stays for the rest of that frame so the final
// phase is seen, and the next frame start erases it.
struct Finger {
    Touch touch;
    bool alive = true;
};

// `held` lasts across frames, while `downNow` and `upNow` are cleared at each frame start.
// `touches` is a copy of the fingers made after the queue is drained.
struct InputState {
    std::deque<RawEvent> queue;
    std::map<int, Finger> fingers;  // ordered by finger id: touches come in a stable order
    std::vector<Touch> touches;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> held{}, downNow{}, upNow{};
    glm::vec2 leftStick{0.0f};
};

InputState& state() {
    static InputState s;
    return s;
}

// Kept apart from InputState, so the reset in onShutdown leaves the sink in place.
Input::RumbleSink& rumbleSink() {
    static Input::RumbleSink sink;
    return sink;
}

// Indexed by KeyCode value, so the order must match the enum. The assert below catches a wrong
// count but not two swapped names.
constexpr const char* kKeyNames[] = {
    "None",   "Escape", "Space",  "Return", "Backspace", "Tab",    "Left",   "Right",  "Up",     "Down",
    "A",      "B",      "C",      "D",      "E",         "F",      "G",      "H",      "I",      "J",
    "K",      "L",      "M",      "N",      "O",         "P",      "Q",      "R",      "S",      "T",
    "U",      "V",      "W",      "X",      "Y",         "Z",      "Alpha0", "Alpha1", "Alpha2", "Alpha3",
    "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",    "Alpha9", "F1",     "F2",     "F3",     "F4",
    "F5",     "F6",     "F7",     "F8",     "F9",        "F10",    "F11",    "F12",
};
static_assert(std::size(kKeyNames) == static_cast<size_t>(KeyCode::Count));

size_t idx(KeyCode k) {
    return static_cast<size_t>(k);
}

// Stamped with the time of the frame that applies the event. One held back a frame gets the later
// time, which is when a replay has to deliver it.
void record(const RawEvent& e) {
    InputEvent out;
    out.time = Time::time();
    out.isKey = e.isKey;
    out.finger = e.finger;
    out.touch = e.what;
    out.position = e.position;
    out.key = e.key;
    out.down = e.down;
    recordInputEvent(out);
}

}  // namespace

std::string_view keyName(KeyCode key) {
    size_t i = idx(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "None";
}

// Starts at 1, so "None" gives the same result as an unknown name.
KeyCode keyFromName(std::string_view name) {
    for (size_t i = 1; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}

// An index out of range gives a default Touch, which reads as finger 0 in phase Began; compare
// with touchCount() first.
Touch Input::getTouch(int index) {
    auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

// The reference stays valid, but the contents are rebuilt at each frame start.
const std::vector<Touch>& Input::touches() {
    return state().touches;
}
bool Input::getKeyDown(KeyCode key) {
    return key != KeyCode::None && key < KeyCode::Count && state().downNow[idx(key)];
}
bool Input::getKey(KeyCode key) {
    return key != KeyCode::None && key < KeyCode::Count && state().held[idx(key)];
}
bool Input::getKeyUp(KeyCode key) {
    return key != KeyCode::None && key < KeyCode::Count && state().upNow[idx(key)];
}

void Input::pushTouch(int fingerId, RawTouch what, glm::vec2 position) {
    RawEvent e;
    e.finger = fingerId;
    e.what = what;
    e.position = position;
    state().queue.push_back(e);
    // Makes sure a system exists to drain the queue.
    Engine::instance().ensureSystem<InputSystem>();
}

void Input::pushKey(KeyCode key, bool down) {
    // onFrameStart indexes the key arrays with no check of its own, so bad codes must be stopped
    // here.
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    RawEvent e;
    e.isKey = true;
    e.key = key;
    e.down = down;
    state().queue.push_back(e);
    Engine::instance().ensureSystem<InputSystem>();
}

glm::vec2 Input::gamepadLeftStick() {
    return state().leftStick;
}
void Input::setGamepadLeftStick(glm::vec2 axes) {
    // Each axis is clamped by itself, so a diagonal of (1, 1) is kept and is longer than 1.
    state().leftStick = glm::clamp(axes, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Input::rumble(float strength, float seconds) {
    const RumbleSink& sink = rumbleSink();
    // Written as negated comparisons so that NaN is refused too.
    if (!sink || !(strength > 0.0f) || !(seconds > 0.0f)) return;
    sink(std::min(strength, 1.0f), seconds);
}
void Input::setRumbleSink(RumbleSink sink) {
    rumbleSink() = std::move(sink);
}

void InputSystem::onShutdown() {
    auto& s = state();
    s = InputState{};
    // Null detaches the script without asking the engine for an input system again during
    // shutdown.
    playInputScript(nullptr);
    stopInputRecording();
}

InputSystem& InputSystem::get() {
    return *Engine::instance().ensureSystem<InputSystem>();
}

void InputSystem::onFrameStart(float) {
    // Must come before the queue is drained, so that scripted events due now take effect in this
    // frame.
    feedInputScript(Time::time());
    auto& s = state();
    // Fingers lifted last frame are gone; the rest are still until an event says otherwise.
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        if (!it->second.alive) {
            it = s.fingers.erase(it);
            continue;
        }
        it->second.touch.phase = TouchPhase::Stationary;
        it->second.touch.deltaPosition = glm::vec2(0.0f);
        ++it;
    }
    s.downNow.fill(false);
    s.upNow.fill(false);
    // Fingers that already had an event applied in this frame; a second one may only be merged or
    // put off.
    std::map<int, bool> touchedThisFrame;
    while (!s.queue.empty()) {
        RawEvent e = s.queue.front();
        // The event is only looked at so far. Each `break` below leaves it at the front for the
        // next frame.
        if (e.isKey) {
            size_t k = idx(e.key);
            // A key that goes down and up in one frame is reported down now and up next frame.
            if (!e.down && s.downNow[k]) break;
            // A repeated down of a held key is not a new press, and an up of a key that is not
            // held is not a release.
            if (e.down && !s.held[k]) s.downNow[k] = true;
            if (!e.down && s.held[k]) s.upNow[k] = true;
            s.held[k] = e.down;
            record(e);
            s.queue.pop_front();
            continue;
        }
        auto found = s.fingers.find(e.finger);
        bool ended = e.what == RawTouch::Up || e.what == RawTouch::Cancel;
        if (touchedThisFrame[e.finger]) {
            // `found` is valid here: a finger is marked only once it has an entry, and entries are
            // not erased while the queue drains.
            Finger& f = found->second;
            // A finger may move several times in a frame; any other change waits for the next frame.
            bool merge = e.what == RawTouch::Move && f.alive;
            if (!merge) break;
            // Add the step before moving the position. From 10, moves to 14 and 20 give 4 + 6 = 10
            // for the frame.
            f.touch.deltaPosition += e.position - f.touch.position;
            f.touch.position = e.position;
            // A finger that went down in this frame stays Began even when it also moved.
            if (f.touch.phase == TouchPhase::Stationary) f.touch.phase = TouchPhase::Moved;
            record(e);
            s.queue.pop_front();
            continue;
        }
        s.queue.pop_front();
        record(e);
        if (e.what == RawTouch::Down) {
            Finger f;
            f.touch.fingerId = e.finger;
            f.touch.phase = TouchPhase::Began;
            f.touch.position = e.position;
            f.touch.rawPosition = e.position;
            // A down for a finger still in the map starts it afresh, dropping its old state.
            s.fingers[e.finger] = f;
            touchedThisFrame[e.finger] = true;
            continue;
        }
        if (found == s.fingers.end()) continue;  // a move or lift of a finger we never saw go down
        Finger& f = found->second;
        f.touch.deltaPosition = e.position - f.touch.position;
        f.touch.position = e.position;
        if (ended) {
            f.touch.phase = e.what == RawTouch::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            // Only a real change of position counts as Moved; a move to the same spot stays
            // Stationary.
            f.alive = false;
        } else if (f.touch.deltaPosition != glm::vec2(0.0f)) {
            f.touch.phase = TouchPhase::Moved;
        }
        touchedThisFrame[e.finger] = true;
    }
    s.touches.clear();
    for (auto& [id, f] : s.fingers) s.touches.push_back(f.touch);
}

}  // namespace engine
