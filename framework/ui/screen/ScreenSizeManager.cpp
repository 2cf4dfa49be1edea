/*
 * Derives one scale divisor from the screen and the ideal size, then expresses the screen and its
 * safe area in canvas units with it. Init() does all the work once and the size and ratio getters
 * call it before answering, so the order in which they are asked does not matter. The stretch type
 * comes last, from comparing the safe area's proportions with the ideal ones.
 */
#include "framework/ui/screen/ScreenSizeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Screen.h"
#include "framework/core/Log.h"

namespace BaseFramework::UI {

namespace {
using engine::Screen;
using engine::ScreenOrientation;

std::string vectorText(glm::vec2 v) {
    return "(" + ToText(v.x) + ", " + ToText(v.y) + ")";
}

const char* orientationName(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        default:
            return "Unknown";
    }
}

// Without a reported orientation the screen's proportions decide.
bool portrait() {
    if (Screen::isPortrait()) return true;
    if (Screen::isLandscape()) return false;
    // A square screen counts as portrait here.
    return Screen::width() <= Screen::height();
}
}  // namespace

float ScreenSizeManager::LogLerp(float x, float y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Both inputs must be above zero for the logarithm. Halfway between 1 and 4 the logs 0 and 2
    // give 1, so the result is 2, where a plain average would give 2.5.
    float a = std::log2(x), b = std::log2(y);
    return std::pow(2.0f, a + (b - a) * t);
}

void ScreenSizeManager::Init() {
    if (_isInit) return;
    setting_ = ScreenSetting::Load();
    Init({setting_.idealScreenSizeMin, setting_.idealScreenSizeMax}, setting_.defaultMatch);
}

void ScreenSizeManager::Init(glm::vec2 size, float math) {
    // The first initialisation wins. A caller that wants its own size and blend must come before
    // any getter that loads the asset, or its values are ignored.
    if (_isInit) return;
    _screenSize = Screen::size();
    _screenRatio = _screenSize.x / _screenSize.y;
    float shortSide = std::min(size.x, size.y);
    // The sum less the short side is the other side, also when both are equal: 750 + 1334 - 750 =
    // 1334.
    float longSide = size.x + size.y - shortSide;
    _idealSize = portrait() ? glm::vec2(shortSide, longSide) : glm::vec2(longSide, shortSide);
    _idealRatio = _idealSize.x / _idealSize.y;

    // Screen pixels per canvas unit. A 1500 by 5336 screen against 750 by 1334 has ratios 2 and 4;
    // a blend of 0.5 gives 2^1.5, about 2.83, and a canvas of about 530 by 1887.
    float e = LogLerp(_screenSize.x / _idealSize.x, _screenSize.y / _idealSize.y, math);
    _canvasSize = _canvasRealSize = _screenSize / e;

    glm::vec2 safe = Screen::safeArea().size();
    Log::I(TAG, "screensize: {0}, safeArea: {1}", vectorText(_screenSize), vectorText(safe));
    if (safe != _screenSize) {
        _isSpecificScreen = true;
        // The offset is the total lost on each axis, both edges together, in canvas units: 132
        // pixels less height at e = 2 gives 66. The safe area is divided by the same e, so it
        // shares the full canvas's units.
        _specificOffset = (_screenSize - safe) / e;
        _canvasRealSize = safe / e;
    }
    // In portrait, an ideal ratio of 750 / 1334, about 0.56, and a usable canvas ratio of 0.75
    // give Height.
    _canvasRealRatio = _canvasRealSize.x / _canvasRealSize.y;

    // Ratios equal up to float rounding need no fitting.
    if (std::fabs(_canvasRealRatio - _idealRatio) < std::numeric_limits<float>::epsilon())
        _stretchType = StretchType::None;
    else if (_canvasRealRatio > _idealRatio)
        _stretchType = portrait() ? StretchType::Height : StretchType::Width;
    else
        _stretchType = portrait() ? StretchType::Width : StretchType::Height;
    _isInit = true;
}

bool ScreenSizeManager::IsPortrait() const {
    // Asks the engine at each call and has no fallback to the proportions, so this and
    // IsLandscape() can both be false.
    return Screen::isPortrait();
}
bool ScreenSizeManager::IsLandscape() const {
    return Screen::isLandscape();
}

float ScreenSizeManager::GetIdealRatio() {
    Init();
    return _idealRatio;
}
glm::vec2 ScreenSizeManager::GetIdealSize() {
    Init();
    return _idealSize;
}
float ScreenSizeManager::GetScreenRatio() {
    Init();
    return _screenRatio;
}
glm::vec2 ScreenSizeManager::GetScreenSize() {
    Init();
    return _screenSize;
}
float ScreenSizeManager::GetCanvasRealRatio() {
    Init();
    return _canvasRealRatio;
}
glm::vec2 ScreenSizeManager::GetCanvasRealSize() {
    Init();
    return _canvasRealSize;
}
glm::vec2 ScreenSizeManager::GetCanvasSize() {
    Init();
    return _canvasSize;
}
StretchType ScreenSizeManager::GetStretchType() {
    Init();
    return _stretchType;
}
bool ScreenSizeManager::IsSpecificScreen() {
    Init();
    return _isSpecificScreen;
}
glm::vec2 ScreenSizeManager::GetSpecificOffset() {
    Init();
    return _specificOffset;
}
bool ScreenSizeManager::ShouldFix() {
    return GetStretchType() != StretchType::None;
}

std::string ScreenSizeManager::ToString() {
    // The text is built once and kept, so the orientation in it is the one at the first call.
    if (!_logString.empty()) return _logString;
    Init();
    _logString = std::string("screenModle:") + orientationName(Screen::orientation()) +
                 "\n idealRatio:" + ToText(_idealRatio) + "\n idealSize:" + vectorText(_idealSize) +
                 "\n screenRatio:" + ToText(_screenRatio) + "\n screenSize" + vectorText(_screenSize) +
                 "\n canvasRealRatio:" + ToText(_canvasRealRatio) +
                 "\n canvasRealSize:" + vectorText(_canvasRealSize);
    return _logString;
}

}  // namespace BaseFramework::UI
