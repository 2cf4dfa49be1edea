#pragma once
// Whether the usable canvas is relatively wider or taller than the ideal screen, and so which
// side an element should follow to fit (see ScreenSizeManager and ScreenFit).

namespace BaseFramework::UI {

enum class StretchType { None = 0, Width = 1, Height = 2 };

}  // namespace BaseFramework::UI
