/*
 * Answers questions about the game's screen from optional pins for size, orientation and safe
 * area, and falls back to the display where no pin is set. The values sit in one function-local
 * state object. Orientation, safe area and the picture's place on the display are worked out anew
 * on each call, so a changed pin or display size shows at once. Each pin setter also registers a
 * small engine system whose shutdown hook drops the pins. The two parsers turn text into values
 * and touch no state.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/System.h"

namespace engine {
namespace {

struct ScreenState {
    glm::ivec2 display{450, 800};
    float pixelRatio = 1;
    std::optional<glm::ivec2> size;
    std::optional<ScreenOrientation> orientation;
    std::optional<Rect> safeArea;
};

ScreenState& state() {
    static ScreenState s;
    return s;
}

// Pins live until the engine resets, so a test's phone shape does not leak into the next.
class ScreenPins : public System {
  public:
    void onShutdown() override { Screen::resetOverrides(); }
};

// Called after each pin is set, so the engine holds the system that will clear it. Display size
// and pixel ratio skip this because they outlive a reset.
void watchReset() {
    Engine::instance().ensureSystem<ScreenPins>();
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::optional<int> parseWhole(std::string_view s) {
    s = trim(s);
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12px" stops at the p and fails, and a value too large for
    // int fails through ec.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> parseNumber(std::string_view s) {
    s = trim(s);
    if (s.empty()) return std::nullopt;
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also accepts "inf" and "nan", which would slip through later range checks, so
    // only finite values pass.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

// the screen

int Screen::width() {
    return state().size ? state().size->x : state().display.x;
}

int Screen::height() {
    return state().size ? state().size->y : state().display.y;
}

glm::vec2 Screen::size() {
    return {static_cast<float>(width()), static_cast<float>(height())};
}

void Screen::setSize(int w, int h) {
    state().size = glm::ivec2(std::max(1, w), std::max(1, h));
    watchReset();
}

void Screen::clearSize() {
    state().size.reset();
}

bool Screen::sizePinned() {
    return state().size.has_value();
}

ScreenOrientation Screen::orientation() {
    if (state().orientation) return *state().orientation;
    // A square screen counts as portrait. Proportions cannot tell the two landscape turns apart,
    // so LandscapeRight comes only from a pin.
    return height() >= width() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::setOrientation(ScreenOrientation o) {
    state().orientation = o;
    watchReset();
}

void Screen::clearOrientation() {
    state().orientation.reset();
}

bool Screen::isPortrait() {
    auto o = orientation();
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

bool Screen::isLandscape() {
    auto o = orientation();
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

Rect Screen::safeArea() {
    Rect whole{0, 0, static_cast<float>(width()), static_cast<float>(height())};
    if (!state().safeArea) return whole;
    // The pin is stored as given and cut on each read, so it follows later size changes. On a 450
    // x 800 screen, a pin of 0,40,500,700 reads as 0,40,450,700.
    return state().safeArea->intersect(whole);
}

void Screen::setSafeArea(const Rect& area) {
    state().safeArea = area;
    watchReset();
}

void Screen::clearSafeArea() {
    state().safeArea.reset();
}

void Screen::resetOverrides() {
    ScreenState& s = state();
    s.size.reset();
    s.orientation.reset();
    s.safeArea.reset();
}

// the display

glm::ivec2 Screen::displaySize() {
    return state().display;
}

void Screen::setDisplaySize(int w, int h) {
    state().display = glm::ivec2(std::max(1, w), std::max(1, h));
}

float Screen::pixelRatio() {
    return state().pixelRatio;
}

void Screen::setPixelRatio(float ratio) {
    // NaN fails the comparison and infinity the finite test; both become 1, as do zero and
    // negative ratios.
    state().pixelRatio = ratio > 0 && std::isfinite(ratio) ? ratio : 1;
}

Rect Screen::displayRect() {
    glm::vec2 display(state().display);
    glm::vec2 screen = size();
    if (display == screen) return {0, 0, display.x, display.y};
    // The smaller ratio makes both sides fit. A 1080 x 2340 screen on a 450 x 800 display gets
    // min(0.417, 0.342), so it shows about 369 x 800 with 40 pixels free on the left and right.
    float scale = std::min(display.x / screen.x, display.y / screen.y);
    glm::vec2 shown = screen * scale;
    return {(display.x - shown.x) * 0.5f, (display.y - shown.y) * 0.5f, shown.x, shown.y};
}

glm::vec2 Screen::fromDisplay(glm::vec2 p) {
    Rect shown = displayRect();
    // Undoes displayRect: take off the picture's corner, then scale up. In the 1080 x 2340 example
    // the display's centre (225, 400) becomes (540, 1170).
    return (p - shown.position()) * size() / shown.size();
}

std::optional<glm::ivec2> Screen::parseSize(std::string_view text) {
    // The first x splits the text; a second one lands in the height part and makes parseWhole
    // fail.
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = parseWhole(text.substr(0, x));
    auto h = parseWhole(text.substr(x + 1));
    constexpr int kMax = 100000;
    if (!w || !h || *w < 1 || *h < 1 || *w > kMax || *h > kMax) return std::nullopt;
    return glm::ivec2(*w, *h);
}

std::optional<Rect> Screen::parseSafeArea(std::string_view text) {
    std::vector<float> values;
    while (true) {
        size_t comma = text.find(',');
        // Without a comma left, substr takes the rest of the text. A trailing comma leaves an
        // empty last piece, which parseNumber refuses.
        auto v = parseNumber(text.substr(0, comma));
        if (!v) return std::nullopt;
        values.push_back(*v);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (values.size() != 4) return std::nullopt;
    if (values[0] < 0 || values[1] < 0 || values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return Rect{values[0], values[1], values[2], values[3]};
}

}  // namespace engine
