#pragma once
// The desktop build's answer to the game's Android-side class "com.android.util.AndroidNative":
// the same methods by name, filled from the desktop. The version code comes from the build; the
// UUID is random per call; the IMEI and the Android id are salted hashes of the machine id (see
// DeviceIdentity), never the id itself; the MAC is the address of the first physical network
// interface; the device info is a small JSON text without identifiers.
//
// DesktopActivity stands for the activity the game hands over with "setContext".

#include <memory>
#include <string_view>

#include "framework/android/AndroidJavaObject.h"

namespace BaseFramework {

class DesktopActivity : public AndroidJavaObject {
  public:
    static constexpr std::string_view kClassName = "android.app.Activity";
    std::string_view ClassName() const override { return kClassName; }
    JavaValue Invoke(std::string_view method, const std::vector<JavaValue>&) override;
};

class DesktopAndroidNative : public AndroidJavaObject {
  public:
    static constexpr std::string_view kClassName = "com.android.util.AndroidNative";
    static int VersionCode();

    std::string_view ClassName() const override { return kClassName; }
    JavaValue Invoke(std::string_view method, const std::vector<JavaValue>& args) override;

    bool hasContext() const { return context_ != nullptr; }

  private:
    std::shared_ptr<AndroidJavaObject> context_;
};

}  // namespace BaseFramework
