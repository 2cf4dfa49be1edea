/*
 * The part of the record loader that does not depend on the record type: building keys, reaching
 * the store and dealing with values that cannot be used. DoLoad asks StoredText first, and reports
 * through Unreadable when decoding throws. In either failure Load goes on to make a new record.
 */
#include "data/PlayerDataInfo.h"

#include "core/GameConfig.h"
#include "data/PlayerDataNotice.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/Log.h"

using BaseFramework::Log;

// "AccountInfo" gives "PVID_AccountInfo".
std::string PlayerDataInfo<void>::KeyOf(std::string_view className) {
    return std::string(GameConfig::PLAYERSTR) + "_" + std::string(className);
}

void PlayerDataInfo<void>::Store(const std::string& key, const std::string& text) {
    engine::Prefs::instance().setString(key, text);
}

std::optional<std::string> PlayerDataInfo<void>::StoredText(const std::string& key) {
    engine::Prefs& prefs = engine::Prefs::instance();
    // A missing key is the normal case for a new record, so nothing is logged.
    if (!prefs.hasKey(key)) return std::nullopt;
    if (prefs.typeOf(key) != engine::PrefType::Text) {
        Log::E("PlayerDataInfo", "{0} holds no text; the record starts afresh", key);
        return std::nullopt;
    }
    return prefs.getString(key);
}

void PlayerDataInfo<void>::Unreadable(const std::string& key, const std::string& text,
                                      const std::string& why) {
    // Keep the damaged value: a later version (or a person) may still recover the progress in it.
    std::string broken = key + std::string(kBrokenSuffix);
    // Must happen before Load saves the fresh record under the same key, which replaces the
    // damaged text. A second failure of this key overwrites the earlier copy.
    engine::Prefs::instance().setString(broken, text);
    Log::E("PlayerDataInfo", "{0} cannot be read ({1}); kept as {2}, the record starts afresh", key, why,
           broken);
    PlayerDataNotices::Raise(
        PlayerDataNotice::Kind::RecordDamaged, key,
        "Part of your saved game was damaged and has started afresh; the old data was kept.");
}

// Only warns; DoLoad then sets prefsKey to the key it read from.
void PlayerDataInfo<void>::KeyMismatch(const std::string& key, const std::string& stored) {
    // Saving under a key the loader never reads would lose every later change.
    Log::W("PlayerDataInfo", "{0} says its key is '{1}'; it is saved under {0}", key, stored);
}
