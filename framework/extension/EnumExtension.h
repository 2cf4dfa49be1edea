#pragma once
// Enumeration values from their names. C++ keeps no names for enumerators, so an enumeration
// that is read from text lists them once, next to its declaration:
//   template <> struct BaseFramework::EnumNames<Mode> {
//       static constexpr std::pair<std::string_view, Mode> values[] = {{"Loop", Mode::Loop}};
//   };
//   EnumExtension::ToEnum<Mode>("Loop");  // Mode::Loop

#include <optional>
#include <string_view>
#include <utility>

#include "framework/core/Log.h"

namespace BaseFramework {

template <class T>
struct EnumNames;

class EnumExtension {
  public:
    // The value of that name (exact, case-sensitive); none for an empty text, and none with a
    // warning for a name the enumeration does not have.
    template <class T>
    static std::optional<T> ToEnum(std::string_view text) {
        if (text.empty()) return std::nullopt;
        for (const auto& [name, value] : EnumNames<T>::values)
            if (name == text) return value;
        Log::W("EnumExtension", "ToEnum, no value named [{0}]", std::string(text));
        return std::nullopt;
    }
};

}  // namespace BaseFramework
