/*
 * Forwards fixed queries to one lazily made Java object and turns a missing object or a thrown
 * std::exception into a fallback value and a log entry. Each query goes through call or callVoid,
 * which first run setUp and then invoke the method by name. The object, the activity and the set
 * of methods already logged live in a single Bridge, which Reset replaces.
 */
#include "framework/android/AndroidNative.h"

#include <set>

#include "framework/core/Log.h"

namespace BaseFramework {
namespace {

struct Bridge {
    bool ready = false;
    std::shared_ptr<AndroidJavaObject> activity;
    std::shared_ptr<AndroidJavaObject> native;
    std::set<std::string> reported;  // methods whose failure was logged already
};

Bridge& bridge() {
    static Bridge b;
    return b;
}

void reportOnce(const std::string& method, const std::string& why) {
    // insert answers false for a name already in the set, so a query polled every frame logs its
    // first failure and then stays silent until Reset empties the set.
    if (!bridge().reported.insert(method).second) return;
    Log::E("AndroidNative", "{0} failed: {1}", method, why);
}

void setUp() {
    Bridge& b = bridge();
    if (b.ready) return;
    // Set before anything can fail, so a missing class is looked up once and not again on every
    // query.
    b.ready = true;
    b.activity = AndroidJavaClasses::Create(AndroidNative::kActivityClass);
    b.native = AndroidJavaClasses::Create(AndroidNative::kNativeClass);
    if (!b.native) {
        reportOnce("<init>", std::string("no class ") + AndroidNative::kNativeClass);
        return;
    }
    try {
        // A throw here leaves the native object in place, so later queries still reach it.
        b.native->Call("setContext", b.activity);
    } catch (const std::exception& e) {
        reportOnce("setContext", e.what());
    }
}

template <class R>
R call(const char* method, R fallback) {
    setUp();
    const auto& native = bridge().native;
    if (!native) return fallback;
    try {
        // Call also throws when the answer holds another type than R, so a wrong type ends in the
        // fallback just like a missing method.
        return native->Call<R>(method);
    } catch (const std::exception& e) {
        reportOnce(method, e.what());
    }
    return fallback;
}

void callVoid(const char* method) {
    setUp();
    const auto& native = bridge().native;
    if (!native) return;
    try {
        native->Call(method);
    } catch (const std::exception& e) {
        reportOnce(method, e.what());
    }
}

}  // namespace

// The reference points into the shared Bridge, so one kept across Reset reads null until the next
// setUp.
const std::shared_ptr<AndroidJavaObject>& AndroidNative::nativeObj() {
    setUp();
    return bridge().native;
}

const std::shared_ptr<AndroidJavaObject>& AndroidNative::currentActivity() {
    setUp();
    return bridge().activity;
}

void AndroidNative::Reset() {
    bridge() = Bridge{};
}

std::string AndroidNative::CallString(const char* method) {
    return call<std::string>(method, std::string());
}

int AndroidNative::GetVersionCode() {
    return call<int32_t>("getVersionCode", 0);
}
std::string AndroidNative::GetUUID() {
    return CallString("getUUID");
}
std::string AndroidNative::GetIMEI() {
    return CallString("getIMEI");
}
std::string AndroidNative::GetAndroidId() {
    return CallString("getAndroidId");
}
void AndroidNative::RequestPermission() {
    callVoid("requestPermission");
}
std::string AndroidNative::GetMacAddress() {
    return CallString("getMac");
}
std::string AndroidNative::GetDeviceInfo() {
    return CallString("getDeviceInfo");
}

}  // namespace BaseFramework
