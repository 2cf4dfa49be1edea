/*
 * Reads the layout settings from a JSON text asset into a struct that starts out with the
 * defaults. Load() hands the asset's text to Parse(), which checks key by key through readNumber()
 * and stops at the first bad one, leaving its name in the error text.
 */
#include "framework/ui/screen/ScreenSetting.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "framework/core/Log.h"

namespace BaseFramework::UI {

namespace {
bool readNumber(const nlohmann::json& doc, const char* key, float& out, bool positive, std::string& error) {
    auto it = doc.find(key);
    // An absent key is a success that leaves `out` untouched, which is how defaults survive.
    if (it == doc.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || (positive && it->get<double>() <= 0)) {
        error = std::string("/") + key + (positive ? ": expected a positive number" : ": expected a number");
        return false;
    }
    out = it->get<float>();
    return true;
}
}  // namespace

bool ScreenSetting::Parse(std::string_view json, ScreenSetting& out, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "expected a JSON object";
        return false;
    }
    // Values gather in a fresh struct, so a bad later key cannot leave `out` half filled; Load()
    // returns it after an error.
    ScreenSetting s;
    if (!readNumber(doc, "idealScreenSizeMin", s.idealScreenSizeMin, true, error) ||
        !readNumber(doc, "idealScreenSizeMax", s.idealScreenSizeMax, true, error) ||
        !readNumber(doc, "defaultMatch", s.defaultMatch, false, error))
        return false;
    out = s;
    return true;
}

ScreenSetting ScreenSetting::Load() {
    ScreenSetting s;
    auto asset = engine::Resources::load<engine::TextAsset>(kAssetPath);
    if (!asset) return s;  // the resources have logged the missing file
    std::string error;
    if (!Parse(asset->text(), s, error)) Log::E("ScreenSetting", "ScreenSetting {0}", error);
    return s;
}

}  // namespace BaseFramework::UI
