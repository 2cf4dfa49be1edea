#pragma once
// The screen the interface is laid out for, as a settings asset ("ScreenSetting" in the built-in
// resources, a JSON object): the ideal screen's short and long side in reference units and how
// the canvas scale follows the real screen (0 by width, 1 by height, blended on a log scale in
// between). Keys the asset leaves out keep the defaults below.

#include <string>
#include <string_view>

namespace BaseFramework::UI {

struct ScreenSetting {
    static constexpr const char* kAssetPath = "ScreenSetting";

    float idealScreenSizeMin = 750;
    float idealScreenSizeMax = 1334;
    float defaultMatch = 0.5f;

    // The asset's values; the defaults (and one error line) when it is missing or malformed.
    static ScreenSetting Load();
    // False with `error` set when the text is not an object of positive sizes and a number match.
    static bool Parse(std::string_view json, ScreenSetting& out, std::string& error);
};

}  // namespace BaseFramework::UI
