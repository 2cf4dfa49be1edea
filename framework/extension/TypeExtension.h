#pragma once
// Type questions in their C++ form.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/TypeName.h"

namespace BaseFramework {

// The framework's date, time-span and identifier types (framework/util, framework/android).
class DateTime;
class Guid;

template <class T>
struct IsChronoValue : std::false_type {};
template <class R, class P>
struct IsChronoValue<std::chrono::duration<R, P>> : std::true_type {};
template <class C, class D>
struct IsChronoValue<std::chrono::time_point<C, D>> : std::true_type {};

template <class T>
struct UnwrapOptional {
    using type = T;
};
template <class T>
struct UnwrapOptional<std::optional<T>> {
    using type = T;
};

class TypeExtension {
  public:
    // A number, an enumeration, a text, a date-time, a time span (TimeSpan and any other
    // duration) or an identifier, after unwrapping std::optional.
    template <class T>
    static constexpr bool IsSimple() {
        using U = std::remove_cv_t<typename UnwrapOptional<T>::type>;
        return std::is_arithmetic_v<U> || std::is_enum_v<U> || std::is_same_v<U, std::string> ||
               std::is_same_v<U, DateTime> || std::is_same_v<U, Guid> || IsChronoValue<U>::value;
    }
    template <class T, class U>
    static constexpr bool EqualsType() {
        return std::is_same_v<T, U>;
    }
    template <class Base, class T>
    static constexpr bool IsTypeof() {
        return std::is_base_of_v<Base, T> || std::is_same_v<Base, T>;
    }
    template <class Base, class T>
    static constexpr bool IsNotTypeof() {
        return !IsTypeof<Base, T>();
    }
    // For a class template's type other than std::optional: its name up to the template
    // arguments followed by `format` ("{0}") filled with the first argument's short name
    // (ReadableName<std::vector<Bomb>>("Of{0}") is "vectorOfBomb"); otherwise the short name.
    template <class T>
    static std::string ReadableName(std::string_view format = "<{0}>") {
        std::string name = GetTypeName<T>();
        size_t open = name.find('<');
        if (open == std::string::npos || name.starts_with("optional<")) return name;
        size_t end = open + 1;
        for (int depth = 0; end < name.size(); ++end) {
            char c = name[end];
            if (c == '<') ++depth;
            if (c == '>' && depth-- == 0) break;
            if (c == ',' && depth == 0) break;
        }
        std::string argument = name.substr(open + 1, end - open - 1);
        while (!argument.empty() && argument.back() == ' ') argument.pop_back();
        size_t colon = argument.rfind("::", argument.find('<'));
        if (colon != std::string::npos) argument = argument.substr(colon + 2);
        std::string out = name.substr(0, open);
        for (size_t i = 0; i < format.size(); ++i) {
            if (format.substr(i, 3) == "{0}") {
                out += argument;
                i += 2;
            } else {
                out += format[i];
            }
        }
        return out;
    }
    // The type's name without its namespaces.
    template <class T>
    static std::string GetTypeName() {
        std::string full = engine::typeName<T>();
        size_t template_ = full.find('<');
        size_t colon = full.rfind("::", template_);
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }
};

}  // namespace BaseFramework
