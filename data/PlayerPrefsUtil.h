#pragma once
// Small helpers over the preference store for lists and 64-bit numbers kept as texts. Nothing in
// the game calls them yet.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/prefs/Prefs.h"

class PlayerPrefsUtil {
  public:
    static constexpr char split = ',';

    // The items' texts joined by the separator.
    template <class T>
    static void SetStrings(std::string_view key, const std::vector<T>& datas, char separator = split) {
        std::string joined;
        for (size_t i = 0; i < datas.size(); ++i) {
            if (i > 0) joined.push_back(separator);
            joined += Text(datas[i]);
        }
        engine::Prefs::instance().setString(key, joined);
    }
    // A missing list stores the empty text.
    static void SetStrings(std::string_view key, std::nullptr_t) {
        engine::Prefs::instance().setString(key, "");
    }

    // Split at ','; a missing or empty value gives an empty list.
    static std::vector<std::string> GetStrings(std::string_view key);
    // Each piece trimmed and read as a 32-bit integer; a piece that is not one is logged and skipped.
    static std::vector<int32_t> GetInts(std::string_view key, char separator = split);

    static void SetLong(std::string_view key, int64_t value);
    // 0 for a missing or empty value, and (logged) for a text that is not a 64-bit integer.
    static int64_t GetLong(std::string_view key);

  private:
    template <class T>
    static std::string Text(const T& item) {
        if constexpr (std::is_arithmetic_v<T>)
            return std::to_string(item);
        else
            return std::string(item);
    }
};
