/*
 * Answers Java method names with values taken from the desktop: the build's version code, a random
 * Guid, salted hashes of the machine id, a network address and a JSON text. Invoke compares the
 * name with each known one in turn and throws JavaException for the rest, which AndroidNative
 * catches. Only setContext takes an argument and changes the object.
 */
#include "framework/android/DesktopAndroidNative.h"

#include <sys/utsname.h>

#include <nlohmann/json.hpp>

#include "framework/android/DeviceIdentity.h"
#include "framework/android/Guid.h"
#include "framework/android/NetworkInterfaces.h"

#ifndef BF_VERSION_CODE
#define BF_VERSION_CODE 0
#endif

namespace BaseFramework {
namespace {

std::string deviceInfoJson() {
    nlohmann::json info = nlohmann::json::object();
    utsname names{};
    // When uname fails, os and arch are left out and the text holds the platform alone.
    if (uname(&names) == 0) {
        info["os"] = std::string(names.sysname) + " " + names.release;
        info["arch"] = names.machine;
    }
    info["platform"] = "desktop";
    return info.dump();
}

}  // namespace

JavaValue DesktopActivity::Invoke(std::string_view method, const std::vector<JavaValue>&) {
    throw JavaException(std::string(kClassName) + " has no method " + std::string(method));
}

int DesktopAndroidNative::VersionCode() {
    return BF_VERSION_CODE;
}

JavaValue DesktopAndroidNative::Invoke(std::string_view method, const std::vector<JavaValue>& args) {
    if (method == "setContext") {
        const auto* activity =
            args.size() == 1 ? std::get_if<std::shared_ptr<AndroidJavaObject>>(&args[0]) : nullptr;
        // get_if tests the type alone, so a null activity pointer passes and leaves hasContext
        // false, while no argument, two arguments or a string throw.
        if (!activity) throw JavaException("setContext takes one activity");
        context_ = *activity;
        return {};
    }
    if (!args.empty())
        throw JavaException(std::string(kClassName) + "." + std::string(method) + " takes no arguments");
    // The type has to be int32_t exactly, since the caller's Call<int32_t> looks for that
    // alternative of the variant.
    if (method == "getVersionCode") return int32_t{VersionCode()};
    if (method == "getUUID") return Guid::NewGuid().ToString();
    // Distinct labels, so that the two identities differ though both come from the machine id.
    if (method == "getIMEI") {
        std::string machine = DeviceIdentity::MachineId();
        // Hash rejects only an empty text, and the label makes the text non-empty, so a missing
        // machine id has to be caught here.
        return machine.empty() ? std::string() : DeviceIdentity::Hash("imei:" + machine);
    }
    if (method == "getAndroidId") {
        std::string machine = DeviceIdentity::MachineId();
        return machine.empty() ? std::string() : DeviceIdentity::Hash("android_id:" + machine);
    }
    if (method == "requestPermission") return {};  // the desktop asks for nothing
    if (method == "getMac") return NetworkInterfaces::FirstRealMac();
    if (method == "getDeviceInfo") return deviceInfoJson();
    throw JavaException(std::string(kClassName) + " has no method " + std::string(method));
}

}  // namespace BaseFramework
