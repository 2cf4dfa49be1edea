#pragma once
// Scripted input: a small text format of timed touches and keys, read back on the fixed step to
// replay a session exactly, and written by the recorder while playing (--record FILE).
//
//   # blastfield input 1
//   <time> touch <finger> down|move|up|cancel <x> <y>
//   <time> key <KeyName> down|up
//
// <time> is the game time (seconds) of the frame the event belongs to; positions are pixels from
// the bottom-left corner. Blank lines and lines starting with '#' are ignored.

#include <fstream>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct InputEvent {
    double time = 0;
    bool isKey = false;
    int finger = 0;
    RawTouch touch = RawTouch::Down;
    glm::vec2 position{0.0f};
    KeyCode key = KeyCode::None;
    bool down = false;
};

// Parses a script; nullopt and `error` ("line 3: ...") for a malformed one.
std::optional<std::vector<InputEvent>> parseInputScript(std::string_view text, std::string& error);
std::string formatInputEvent(const InputEvent& e);

// Feeds a script's events into Input as game time reaches them.
class InputScript {
  public:
    explicit InputScript(std::vector<InputEvent> events);
    // Pushes every event whose time has come (time <= now).
    void feed(double now);
    bool finished() const { return next_ >= events_.size(); }

  private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
};

// Attaches a script to the frame (replaces a previous one) or detaches with null.
void playInputScript(std::shared_ptr<InputScript> script);
// Writes every raw event, with the game time of the frame it was applied in, to `path`.
bool startInputRecording(const std::string& path, std::string& error);
void stopInputRecording();
// Internal: the input system reports applied events here.
void recordInputEvent(const InputEvent& e);
void feedInputScript(double now);

}  // namespace engine
