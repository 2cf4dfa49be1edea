#pragma once
// Works out once per run how the interface canvas is scaled on this screen: the ideal screen in
// the current orientation, the whole screen and its safe area in canvas units, and whether the
// usable canvas is relatively wider or taller than the ideal. Every getter initialises it first
// from the ScreenSetting asset; a later change of screen or orientation is not picked up.

#include <string>

#include <glm/vec2.hpp>

#include "framework/core/Singleton.h"
#include "framework/ui/screen/ScreenSetting.h"
#include "framework/ui/screen/StretchType.h"

namespace BaseFramework::UI {

class ScreenSizeManager : public Singleton<ScreenSizeManager> {
  public:
    static constexpr const char* TAG = "ScreenSizeManager";

    void Init();
    // size: the ideal screen's two sides in either order; math: the width-height blend.
    void Init(glm::vec2 size, float math);

    bool IsPortrait() const;
    bool IsLandscape() const;
    float GetIdealRatio();
    glm::vec2 GetIdealSize();
    float GetScreenRatio();
    glm::vec2 GetScreenSize();
    float GetCanvasRealRatio();
    glm::vec2 GetCanvasRealSize();
    glm::vec2 GetCanvasSize();
    StretchType GetStretchType();
    bool IsSpecificScreen();
    glm::vec2 GetSpecificOffset();
    bool ShouldFix();
    std::string ToString();

    // The blend of two ratios on a log scale: 2 ^ lerp(log2(x), log2(y), t), t limited to [0, 1].
    static float LogLerp(float x, float y, float t);

  private:
    friend class Singleton<ScreenSizeManager>;
    ScreenSizeManager() = default;

    bool _isInit = false;
    ScreenSetting setting_;
    glm::vec2 _screenSize{0.0f};
    float _screenRatio = 0;
    glm::vec2 _idealSize{0.0f};
    float _idealRatio = 0;
    glm::vec2 _canvasSize{0.0f};
    glm::vec2 _canvasRealSize{0.0f};
    float _canvasRealRatio = 0;
    bool _isSpecificScreen = false;
    glm::vec2 _specificOffset{0.0f};
    StretchType _stretchType = StretchType::None;
    std::string _logString;
};

}  // namespace BaseFramework::UI
