#pragma once
// The bridge to the Android runtime as the framework sees it: objects of Java classes made by class
// name, whose methods are called by name with a few plain arguments. On a phone the objects would
// wrap JNI references; on the desktop the class table holds C++ stand-ins (DesktopAndroidNative)
// that answer the same methods, so the code above the bridge runs unchanged.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace BaseFramework {

class AndroidJavaObject;

using JavaValue =
    std::variant<std::monostate, bool, int32_t, std::string, std::shared_ptr<AndroidJavaObject>>;

// A method the object does not have, or a result of another type than the caller asked for.
class JavaException : public std::runtime_error {
  public:
    explicit JavaException(const std::string& message) : std::runtime_error(message) {}
};

class AndroidJavaObject {
  public:
    virtual ~AndroidJavaObject() = default;
    virtual std::string_view ClassName() const = 0;
    // Throws JavaException for a method the class lacks.
    virtual JavaValue Invoke(std::string_view method, const std::vector<JavaValue>& args) = 0;

    template <class R = void, class... A>
    R Call(std::string_view method, A&&... args) {
        JavaValue result = Invoke(method, {JavaValue(std::forward<A>(args))...});
        if constexpr (std::is_void_v<R>) {
            return;
        } else {
            R* value = std::get_if<R>(&result);
            if (!value)
                throw JavaException(std::string(ClassName()) + "." + std::string(method) +
                                    " answered another type");
            return std::move(*value);
        }
    }
};

// Which Java classes can be made, by their full name.
class AndroidJavaClasses {
  public:
    using Factory = std::function<std::shared_ptr<AndroidJavaObject>()>;

    // Replaces an earlier factory of the same name (tests put their own stand-ins in).
    static void Register(const std::string& className, Factory factory);
    static void Unregister(const std::string& className);
    // Null when no such class exists.
    static std::shared_ptr<AndroidJavaObject> Create(const std::string& className);
};

}  // namespace BaseFramework
