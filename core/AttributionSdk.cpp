/*
 * Keeps one owned SDK, built as the desktop one on first use if none was installed.
 */
#include "core/AttributionSdk.h"

#include "core/DesktopAttributionSdk.h"
#include "engine/settings/Settings.h"

namespace {

std::unique_ptr<AttributionSdk>& slot() {
    static std::unique_ptr<AttributionSdk> sdk;
    return sdk;
}

}  // namespace

AttributionSdk& AttributionSdk::current() {
    if (!slot())
        slot() = std::make_unique<DesktopAttributionSdk>(
            engine::Settings::instance().getString("AttributionDataFile", ""));
    return *slot();
}

// Destroys the previous SDK, so references from current() end here; null brings back the desktop
// one on the next call.
void AttributionSdk::install(std::unique_ptr<AttributionSdk> sdk) {
    slot() = std::move(sdk);
}
