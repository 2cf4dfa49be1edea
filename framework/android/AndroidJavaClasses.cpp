/*
 * Maps full Java class names to factories and runs the matching factory on each request.
 * Registration, removal and lookup share one table held inside a function and filled with the two
 * desktop classes on first use, so Register works even while other statics are still being
 * initialised.
 */
#include <map>

#include "framework/android/AndroidJavaObject.h"
#include "framework/android/DesktopAndroidNative.h"

namespace BaseFramework {
namespace {

std::map<std::string, AndroidJavaClasses::Factory, std::less<>>& table() {
    // The desktop build has no Android runtime: the game's own class is answered here.
    static std::map<std::string, AndroidJavaClasses::Factory, std::less<>> classes = {
        {std::string(DesktopAndroidNative::kClassName),
         [] { return std::make_shared<DesktopAndroidNative>(); }},
        {std::string(DesktopActivity::kClassName), [] { return std::make_shared<DesktopActivity>(); }},
    };
    return classes;
}

}  // namespace

void AndroidJavaClasses::Register(const std::string& className, Factory factory) {
    table()[className] = std::move(factory);
}

void AndroidJavaClasses::Unregister(const std::string& className) {
    table().erase(className);
}

std::shared_ptr<AndroidJavaObject> AndroidJavaClasses::Create(const std::string& className) {
    auto found = table().find(className);
    // An empty factory counts as a missing class, since calling an empty std::function would
    // throw.
    if (found == table().end() || !found->second) return nullptr;
    return found->second();
}

}  // namespace BaseFramework
