/*
 * Reads, replays and writes timed input as text. A parsed script is attached to the process-wide
 * playback state, and at each frame start the input system has it push the events now due into the
 * same queue that live input uses. In the other direction the input system reports each event as
 * it applies it, and a line is written if a recording is open. Replay and recording are
 * independent, so a replayed session can be recorded again.
 */
#include "engine/input/InputRecorder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <fmt/format.h>

namespace engine {
namespace {

// Either pointer may be null, meaning no script or no recording. Both are cleared when the input
// system shuts down.
struct Playback {
    std::shared_ptr<InputScript> script;
    std::unique_ptr<std::ofstream> record;
};

Playback& playback() {
    static Playback p;
    return p;
}

// The words are views into `line`, so they live only as long as its text. Treating '\r' as a blank
// lets files with Windows line ends parse. No word is ever empty, which makes `front()` on the
// first one valid.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word has to be used up: "12x" is refused, not read as 12.
template <class T>
bool number(std::string_view w, T& out) {
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && end == w.data() + w.size();
}

const char* touchWord(RawTouch t) {
    switch (t) {
        case RawTouch::Down:
            return "down";
        case RawTouch::Move:
            return "move";
        case RawTouch::Up:
            return "up";
        case RawTouch::Cancel:
            return "cancel";
    }
    return "?";
}

}  // namespace

std::optional<std::vector<InputEvent>> parseInputScript(std::string_view text, std::string& error) {
    std::vector<InputEvent> events;
    size_t lineNo = 0;
    double lastTime = 0;
    while (!text.empty()) {
        ++lineNo;
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // The last line may lack a newline; the rest then becomes empty and ends the loop.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        auto w = words(line);
        if (w.empty() || w[0].front() == '#') continue;
        auto fail = [&](const std::string& why) {
            error = fmt::format("line {}: {}", lineNo, why);
            return std::nullopt;
        };
        InputEvent e;
        // from_chars reads "nan" and "inf"; a NaN time would slip past the order check below.
        if (!number(w[0], e.time) || !std::isfinite(e.time) || e.time < 0)
            return fail("bad time '" + std::string(w[0]) + "'");
        // Equal times are allowed, since several events can belong to one frame. InputScript::feed
        // relies on this order.
        if (e.time < lastTime) return fail("times must not go backwards");
        lastTime = e.time;
        // The word count is part of the match, so a line with a missing or an extra word ends in
        // the "expected" error.
        if (w.size() == 6 && w[1] == "touch") {
            if (!number(w[2], e.finger) || e.finger < 0) return fail("bad finger id");
            if (w[3] == "down")
                e.touch = RawTouch::Down;
            else if (w[3] == "move")
                e.touch = RawTouch::Move;
            else if (w[3] == "up")
                e.touch = RawTouch::Up;
            else if (w[3] == "cancel")
                e.touch = RawTouch::Cancel;
            else
                return fail("unknown touch phase '" + std::string(w[3]) + "'");
            if (!number(w[4], e.position.x) || !number(w[5], e.position.y) || !std::isfinite(e.position.x) ||
                !std::isfinite(e.position.y))
                return fail("bad position");
        } else if (w.size() == 4 && w[1] == "key") {
            e.isKey = true;
            e.key = keyFromName(w[2]);
            if (e.key == KeyCode::None) return fail("unknown key '" + std::string(w[2]) + "'");
            if (w[3] != "down" && w[3] != "up") return fail("a key goes down or up");
            e.down = w[3] == "down";
        } else {
            return fail("expected '<time> touch <finger> <phase> <x> <y>' or '<time> key <name> down|up'");
        }
        events.push_back(e);
    }
    return events;
}

// Writes what parseInputScript reads. Positions use fmt's shortest form that reads back as the
// same float, while times are rounded to six decimals.
std::string formatInputEvent(const InputEvent& e) {
    if (e.isKey) return fmt::format("{:.6f} key {} {}", e.time, keyName(e.key), e.down ? "down" : "up");
    return fmt::format("{:.6f} touch {} {} {} {}", e.time, e.finger, touchWord(e.touch), e.position.x,
                       e.position.y);
}

InputScript::InputScript(std::vector<InputEvent> events) : events_(std::move(events)) {}

void InputScript::feed(double now) {
    // The margin covers that rounding: a frame at 1.0166666 s is written as 1.016667, slightly
    // later than the frame itself, and without it would be replayed one frame late. The loop stops
    // at the first event not yet due, so the events must be in time order.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-6) {
        const InputEvent& e = events_[next_++];
        if (e.isKey)
            Input::pushKey(e.key, e.down);
        else
            Input::pushTouch(e.finger, e.touch, e.position);
    }
}

void playInputScript(std::shared_ptr<InputScript> script) {
    // Noted before the move empties `script`.
    bool attach = script != nullptr;
    playback().script = std::move(script);
    // The script is fed from the input system's frame start, so that system has to exist.
    if (attach) InputSystem::get();
}

void feedInputScript(double now) {
    if (playback().script) playback().script->feed(now);
}

bool startInputRecording(const std::string& path, std::string& error) {
    auto out = std::make_unique<std::ofstream>(path, std::ios::trunc);
    // A failed open returns before the swap below, so a recording already running goes on.
    if (!*out) {
        error = "cannot write '" + path + "'";
        return false;
    }
    *out << "# blastfield input 1\n";
    playback().record = std::move(out);
    InputSystem::get();
    return true;
}

void stopInputRecording() {
    // Destroying the stream closes the file. Without a recording this does nothing.
    playback().record.reset();
}

void recordInputEvent(const InputEvent& e) {
    auto& rec = playback().record;
    if (!rec) return;
    *rec << formatInputEvent(e) << '\n';
    // Flushed per event so that a session that ends in a crash still leaves its input on disk.
    rec->flush();
}

}  // namespace engine
