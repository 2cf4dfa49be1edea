#pragma once
// The game's thin bridge to its own Android-side class "com.android.util.AndroidNative": on first
// use it makes one object of that class and hands it the current activity ("setContext"); each
// query then calls the method of that name without arguments and returns the answer.
//
// When the class cannot be made, or a call fails, the failure is logged once per method with tag
// "AndroidNative" and the query answers 0 or the empty text, so a missing Android side never
// stops the game. NativeUtil is the same bridge under the name the game's code uses.

#include <memory>
#include <string>

#include "framework/android/AndroidJavaObject.h"

namespace BaseFramework {

class AndroidNative {
  public:
    static constexpr const char* kNativeClass = "com.android.util.AndroidNative";
    static constexpr const char* kActivityClass = "android.app.Activity";

    static int GetVersionCode();
    static std::string GetUUID();
    static std::string GetIMEI();
    static std::string GetAndroidId();
    static void RequestPermission();
    static std::string GetMacAddress();
    static std::string GetDeviceInfo();

    // The object the calls go to (null when the class is missing); made on first use.
    static const std::shared_ptr<AndroidJavaObject>& nativeObj();
    static const std::shared_ptr<AndroidJavaObject>& currentActivity();
    // Forgets the object so that the next call makes a new one (tests swap the class).
    static void Reset();

  private:
    static std::string CallString(const char* method);
};

class NativeUtil : public AndroidNative {};  // see NativeUtil.h

}  // namespace BaseFramework
