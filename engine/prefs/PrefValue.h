#pragma once
// One stored preference: a text, a 32-bit integer or a 32-bit float. The type travels with the
// value into the database, so a value always reads back as what was written. Reading it as a
// different type is not a conversion: the store answers with the caller's default (see Prefs.h).

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// Stored in the database's type column; the numbers are part of the file format.
enum class PrefType : std::int32_t { Text = 1, Int = 2, Float = 3 };

using PrefValue = std::variant<std::string, std::int32_t, float>;

inline PrefType prefTypeOf(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return PrefType::Text;
        case 1:
            return PrefType::Int;
        default:
            return PrefType::Float;
    }
}

}  // namespace engine
