/*
 * Gives the preference store, if one exists, the real time at frame end.
 */
#include "engine/prefs/PrefsSystem.h"

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

namespace engine {

void PrefsSystem::onEndOfFrame() {
    if (Prefs::hasInstance()) Prefs::instance().onFrame(Time::realtimeSinceStartup());
}

}  // namespace engine
