#pragma once
// The changes made to a store since its last commit, folded so that only the newest change of
// each key is kept. A "delete all" drops every older change, because none of them can matter.

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/prefs/PrefValue.h"

namespace engine {

struct PrefsBatch {
    bool clearAll = false;
    // A key mapped to nullopt is deleted.
    std::map<std::string, std::optional<PrefValue>, std::less<>> changes;

    bool empty() const { return !clearAll && changes.empty(); }

    void set(std::string key, PrefValue value) { changes.insert_or_assign(std::move(key), std::move(value)); }
    void erase(std::string key) { changes.insert_or_assign(std::move(key), std::nullopt); }
    void eraseAll() {
        clearAll = true;
        changes.clear();
    }

    // Lays the newer batch on top of this one.
    void merge(PrefsBatch&& newer) {
        if (newer.clearAll) {
            *this = std::move(newer);
            return;
        }
        for (auto& [key, change] : newer.changes) changes.insert_or_assign(key, std::move(change));
    }
};

}  // namespace engine
