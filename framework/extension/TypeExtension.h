#pragma once
// Type questions in their C++ form.

#include <chrono>
#include <optional>
#include <string>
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
