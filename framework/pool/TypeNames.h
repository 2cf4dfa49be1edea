#pragma once
// Type names in the dotted form the framework's log tags use ("BaseFramework.SimpleTask"), built
// from the demangled C++ name. The short form drops the namespaces ("SimpleTask").

#include <string>
#include <string_view>

#include "engine/core/TypeName.h"

namespace BaseFramework {

// "a::b::C<d::E>" -> "a.b.C<d.E>".
std::string DottedTypeName(std::string_view cppName);
// "a::b::C<d::E>" -> "C<d::E>": everything after the last "::" outside angle brackets.
std::string ShortTypeName(std::string_view cppName);

template <class T>
std::string FullTypeName() {
    return DottedTypeName(engine::typeName<T>());
}

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(engine::typeName<T>());
}

}  // namespace BaseFramework
