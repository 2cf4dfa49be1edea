#pragma once
// How a C++ type takes part in MS-NRBF: its .NET class name, whether it is a value type (a struct,
// written inline as a nested class record) or a reference type (a class, written once at the top
// level and referenced), and one member description that the writer and the reader both walk:
//
//     struct BombBean {
//         static constexpr std::string_view kNrbfClassName = "BombBean";
//         int32_t ID = 0;
//         std::string ATK, Price;
//         template <class M> void Describe(M& m) { m("ID", ID)("ATK", ATK)("Price", Price); }
//     };
//
// Members are written in the order Describe names them and read back by name: members the stream
// lacks keep the value they had, members the description lacks are ignored. A base class's
// members are named by calling its own Describe where they belong (records put `prefsKey` last).
// Add `static constexpr bool kNrbfValueType = true;` for structs. A type that cannot carry these
// members can specialise NrbfSchema<T> instead.

#include <concepts>
#include <string_view>

namespace BaseFramework {

template <class T>
struct NrbfSchema {};

template <class T>
requires requires {
    T::kNrbfClassName;
}
struct NrbfSchema<T> {
    static constexpr std::string_view className = T::kNrbfClassName;
    static constexpr bool isValueType = [] {
        if constexpr (requires { T::kNrbfValueType; })
            return bool(T::kNrbfValueType);
        else
            return false;
    }();
    template <class M>
    static void Describe(M& members, T& value) {
        value.Describe(members);
    }
};

template <class T>
concept NrbfRecord = requires {
    { NrbfSchema<T>::className } -> std::convertible_to<std::string_view>;
    { NrbfSchema<T>::isValueType } -> std::convertible_to<bool>;
};

}  // namespace BaseFramework
