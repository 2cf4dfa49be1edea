#pragma once
// The text of a value as the game's messages show it: "True"/"False" for booleans, the shortest
// round-trip form for floating-point numbers, plain digits for integers, strings as they are.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace BaseFramework {

inline std::string ToText(bool value) {
    return value ? "True" : "False";
}
inline std::string ToText(std::string_view value) {
    return std::string(value);
}
inline std::string ToText(const std::string& value) {
    return value;
}
inline std::string ToText(const char* value) {
    return value ? std::string(value) : std::string();
}
inline std::string ToText(char value) {
    return std::string(1, value);
}

template <class T>
requires(std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>) std::string
    ToText(T value) {
    return fmt::format("{}", value);
}

// Any other type with a ToString() member (BigInt and friends).
template <class T>
requires requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
}
std::string ToText(const T& value) {
    return value.ToString();
}

}  // namespace BaseFramework
