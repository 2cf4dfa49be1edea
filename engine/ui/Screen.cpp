/*
 * Answers questions about screen size, orientation and safe area from one shared set of optional
 * overrides, falling back to the input layer's screen where none is set. The values build on each
 * other: a size override also changes the derived orientation and the bounds of the safe area.
 * Each override setter makes sure the UI system exists, which ties the overrides to the engine's
 * reset. The parse functions only turn text into values and store nothing.
 */
#include "engine/ui/Screen.h"

#include <charconv>
#include <cmath>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

struct Overrides {
    std::optional<glm::ivec2> size;
    std::optional<ScreenOrientation> orientation;
    std::optional<Rect> safeArea;
};

Overrides& overrides() {
    static Overrides o;
    return o;
}

// Overrides live until the engine resets, so a test's phone shape does not leak into the next.
void watchReset() {
    Engine::instance().ensureSystem<UiSystem>();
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
    // The whole text must be used up, so "108a" is refused, as is a number too large for an int. A
    // minus sign is accepted here; callers check the range.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> parseNumber(std::string_view s) {
    s = trim(s);
    if (s.empty()) return std::nullopt;
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", which would slip through later range checks.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

int Screen::width() {
    if (overrides().size) return overrides().size->x;
    // Rounded to whole pixels and kept at 1 or more, matching the limit setSize applies.
    return std::max(1, static_cast<int>(std::lround(Input::screenSize().x)));
}

int Screen::height() {
    if (overrides().size) return overrides().size->y;
    return std::max(1, static_cast<int>(std::lround(Input::screenSize().y)));
}

glm::vec2 Screen::size() {
    return {static_cast<float>(width()), static_cast<float>(height())};
}

void Screen::setSize(int w, int h) {
    overrides().size = glm::ivec2(std::max(1, w), std::max(1, h));
    watchReset();
}

void Screen::clearSize() {
    overrides().size.reset();
}

ScreenOrientation Screen::orientation() {
    if (overrides().orientation) return *overrides().orientation;
    // A square screen counts as portrait.
    return height() >= width() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::setOrientation(ScreenOrientation o) {
    overrides().orientation = o;
    watchReset();
}

void Screen::clearOrientation() {
    overrides().orientation.reset();
}

// An orientation overridden with Unknown is neither portrait nor landscape.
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
    if (!overrides().safeArea) return whole;
    // Cut on reading rather than when set, because the screen size may change after the area was
    // given.
    return overrides().safeArea->intersect(whole);
}

void Screen::setSafeArea(const Rect& area) {
    overrides().safeArea = area;
    watchReset();
}

void Screen::clearSafeArea() {
    overrides().safeArea.reset();
}

void Screen::resetOverrides() {
    overrides() = Overrides{};
}

std::optional<glm::ivec2> Screen::parseSize(std::string_view text) {
    // Splits at the first x; in "10x20x30" the rest, "20x30", then fails as a whole number.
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
        // Without a further comma the count is npos and substr takes all the remaining text. A
        // trailing comma leaves an empty last piece, which is refused.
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

}  // namespace engine::ui
