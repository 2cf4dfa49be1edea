#pragma once
// The class name a dialog goes by: its type's name without namespaces ("MainDialog"), which is
// also the name of its template under "Dialog/".

#include <string>
#include <typeinfo>

namespace BaseFramework::UI {

std::string DialogClassName(const std::type_info& type);

template <class T>
std::string DialogClassName() {
    return DialogClassName(typeid(T));
}

}  // namespace BaseFramework::UI
