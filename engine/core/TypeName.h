#pragma once
// Readable C++ type names ("BaseFramework::CoroutineTaskExecutor"), for object names and messages.

#include <string>
#include <typeinfo>

namespace engine {

std::string demangle(const char* mangled);

template <class T>
std::string typeName() {
    return demangle(typeid(T).name());
}

inline std::string typeName(const std::type_info& info) {
    return demangle(info.name());
}

}  // namespace engine
