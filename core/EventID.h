#pragma once
// Names of the game's events (payloads in brackets).

struct EventID {
    static constexpr const char* ON_UPDATE = "ON_UPDATE";                      // none, once per frame
    static constexpr const char* GOLD_CHANGED = "GOLD_CHANGED";                // none
    static constexpr const char* MINERALNUM_CHANGED = "MINERALNUM_CHANGED";    // int: mineral id
    static constexpr const char* MINERAL_NEW = "MINERAL_NEW";                  // int: mineral id
    static constexpr const char* MINERAL_HIDEDISPLAY = "MINERAL_HIDEDISPLAY";  // int: mineral id
    static constexpr const char* GUIDE_MOVE = "GUIDE_MOVE";                    // none
};
