// [framework][android] The bridge forwards each query to the Android-side class by method name;
// without that class it answers defaults and says so once. The desktop stand-in gives ids that
// are salted hashes, never the machine's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "engine/settings/Settings.h"
#include "framework/android/AndroidNative.h"
#include "framework/android/DesktopAndroidNative.h"
#include "framework/android/DeviceIdentity.h"
#include "framework/android/NativeUtil.h"
#include "tests/support/LogCapture.h"

using namespace BaseFramework;

namespace {

// Answers every method with its name, and remembers the calls.
class EchoNative : public AndroidJavaObject {
  public:
    // Both are static because the bridge builds the object through the registered factory and the
    // tests hold no pointer to it. They outlive each instance, so the fixture clears them before a
    // test runs.
    static inline std::vector<std::string> calls;
    static inline std::shared_ptr<AndroidJavaObject> context;
    std::string_view ClassName() const override { return AndroidNative::kNativeClass; }
    JavaValue Invoke(std::string_view method, const std::vector<JavaValue>& args) override {
        calls.emplace_back(method);
        if (method == "setContext") {
            // The variant must hold exactly a shared AndroidJavaObject: std::get throws for
            // another type, and at(0) throws when no argument came. A bridge that passed the wrong
            // context would therefore fail here.
            context = std::get<std::shared_ptr<AndroidJavaObject>>(args.at(0));
            return {};
        }
        // The braces pin the type to int32_t, so the value enters the variant as the integer that
        // GetVersionCode asks for.
        if (method == "getVersionCode") return int32_t{42};
        if (method == "requestPermission") return {};
        if (method == "getMac") return int32_t{5};  // a wrong type: the bridge must not pass it on
        return "answer of " + std::string(method);
    }
};

// Both the class registry and the bridge's object are global, so each test starts and ends with a
// Reset. Settings start from defaults and Prefs live in memory, which keeps a salt stored on the
// machine from reaching the tests.
class AndroidBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Settings::install(engine::Settings());
        engine::Prefs::install(engine::Prefs::openInMemory());
        EchoNative::calls.clear();
        EchoNative::context.reset();
        AndroidNative::Reset();
    }
    // The tests replace or unregister the class, so the desktop one is registered again here. The
    // Reset after it lets the next user of the bridge get an object of that class instead of an
    // EchoNative.
    void TearDown() override {
        AndroidJavaClasses::Register(AndroidNative::kNativeClass,
                                     [] { return std::make_shared<DesktopAndroidNative>(); });
        AndroidNative::Reset();
        engine::Prefs::install(nullptr);
    }
};

}  // namespace

// The recorded list holds setContext once, at its head, followed by one entry for each query.
// Creating an object per query would repeat setContext, and a renamed method would show up in the
// exact comparison.
TEST_F(AndroidBridgeTest, QueriesCallTheMethodOfTheirNameOnOneObject) {
    AndroidJavaClasses::Register(AndroidNative::kNativeClass, [] { return std::make_shared<EchoNative>(); });
    EXPECT_EQ(NativeUtil::GetVersionCode(), 42);
    EXPECT_EQ(NativeUtil::GetUUID(), "answer of getUUID");
    EXPECT_EQ(NativeUtil::GetIMEI(), "answer of getIMEI");
    EXPECT_EQ(NativeUtil::GetAndroidId(), "answer of getAndroidId");
    EXPECT_EQ(NativeUtil::GetDeviceInfo(), "answer of getDeviceInfo");
    NativeUtil::RequestPermission();
    EXPECT_EQ(EchoNative::calls,
              (std::vector<std::string>{"setContext", "getVersionCode", "getUUID", "getIMEI", "getAndroidId",
                                        "getDeviceInfo", "requestPermission"}));
    ASSERT_TRUE(EchoNative::context);
    // Compares pointers: the activity handed to setContext is the same object that currentActivity
    // returns, not a second one of that class.
    EXPECT_EQ(EchoNative::context, AndroidNative::currentActivity());
    EXPECT_EQ(EchoNative::context->ClassName(), "android.app.Activity");
}

// Two kinds of failure are covered: an answer of the wrong type from a live object, then no class
// at all. Both give the default of the return type, 0 or an empty string, and no exception reaches
// the caller.
TEST_F(AndroidBridgeTest, FailuresGiveDefaultsAndAreReportedOncePerMethod) {
    AndroidJavaClasses::Register(AndroidNative::kNativeClass, [] { return std::make_shared<EchoNative>(); });
    bftest::LogCapture log;
    EXPECT_EQ(NativeUtil::GetMacAddress(), "");
    EXPECT_EQ(NativeUtil::GetMacAddress(), "");
    // Both calls got the int 5 where a string was wanted, yet only the first one wrote an error.
    EXPECT_EQ(log.lines(engine::LogChannel::Error).size(), 1u);

    // The class is removed first and the bridge reset after it, so that the next query has to look
    // the class up again and finds none.
    AndroidJavaClasses::Unregister(AndroidNative::kNativeClass);
    AndroidNative::Reset();
    log.clear();
    EXPECT_EQ(NativeUtil::GetVersionCode(), 0);
    EXPECT_EQ(NativeUtil::GetIMEI(), "");
    NativeUtil::RequestPermission();
    EXPECT_FALSE(AndroidNative::nativeObj());
    auto errors = log.lines(engine::LogChannel::Error);
    // Three different queries and nativeObj itself ran without the class, and the sum is one line:
    // a missing class is reported once, not once for each method.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("com.android.util.AndroidNative"), std::string::npos) << errors[0];
}

// Talks to the desktop object directly, without the bridge, so its errors arrive as JavaException
// instead of turning into defaults.
TEST_F(AndroidBridgeTest, DesktopClassAnswersEveryMethodWithoutRawIds) {
    DesktopAndroidNative native;
    EXPECT_THROW(native.Call<int32_t>("getVersionCode", 1), JavaException);  // no arguments taken
    // setContext needs its argument, and the name without one is refused in the same way as an
    // unknown method.
    EXPECT_THROW(native.Call("setContext"), JavaException);
    EXPECT_THROW(native.Call<std::string>("getSerial"), JavaException);
    EXPECT_THROW(native.Call<std::string>("getVersionCode"), JavaException);  // an int, not a text
    native.Call("setContext", AndroidJavaClasses::Create("android.app.Activity"));
    EXPECT_TRUE(native.hasContext());

    EXPECT_EQ(native.Call<int32_t>("getVersionCode"), DesktopAndroidNative::VersionCode());
    EXPECT_EQ(DesktopAndroidNative::VersionCode(), 100);  // version 0.1.0 of the build
    // The form of a random UUID: the third group starts with the version digit 4 and the fourth
    // with 8, 9, a or b.
    std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::string a = native.Call<std::string>("getUUID");
    EXPECT_TRUE(std::regex_match(a, uuid)) << a;
    // A UUID is made anew for each call, in contrast to getIMEI below, which has to repeat its
    // answer.
    EXPECT_NE(native.Call<std::string>("getUUID"), a);

    std::string machine = DeviceIdentity::MachineId();
    std::string imei = native.Call<std::string>("getIMEI");
    std::string androidId = native.Call<std::string>("getAndroidId");
    // A host may offer no machine id. There is then nothing to hash and the answer is empty, so
    // the format checks apply only in the other branch.
    if (machine.empty()) {
        EXPECT_EQ(imei, "");
    } else {
        // 64 hex digits are the 32 bytes of a SHA-256 hash.
        EXPECT_TRUE(std::regex_match(imei, std::regex("[0-9a-f]{64}"))) << imei;
        // Both ids are fixed for an install but must differ, so one cannot stand in for the other.
        EXPECT_NE(imei, androidId);
        EXPECT_EQ(imei.find(machine), std::string::npos);
        EXPECT_EQ(native.Call<std::string>("getIMEI"), imei);  // stable within an install
    }
    std::string mac = native.Call<std::string>("getMac");
    // Empty is allowed because the test host may have no suitable network interface. Otherwise the
    // form is six lower-case pairs with colons.
    EXPECT_TRUE(mac.empty() || std::regex_match(mac, std::regex("([0-9a-f]{2}:){5}[0-9a-f]{2}"))) << mac;
    auto info = nlohmann::json::parse(native.Call<std::string>("getDeviceInfo"));
    EXPECT_EQ(info["platform"], "desktop");
    if (!machine.empty()) {
        EXPECT_EQ(info.dump().find(machine), std::string::npos);
    }
    native.Call("requestPermission");
}

// Covers the two sources of the salt in turn: first no setting, so one is made and stored in
// Prefs, then a DeviceIdSalt setting, which wins although the made salt is still stored.
TEST_F(AndroidBridgeTest, SaltComesFromTheSettingOrIsMadeOnceAndKept) {
    std::string made = DeviceIdentity::Salt();
    EXPECT_EQ(made.size(), 64u);
    EXPECT_EQ(engine::Prefs::instance().getString(DeviceIdentity::kSaltKey), made);
    EXPECT_EQ(DeviceIdentity::Salt(), made);
    // Taken under the made salt, to show further down that the same input hashes differently once
    // the salt changes.
    std::string hashed = DeviceIdentity::Hash("id");

    nlohmann::json settings = {{"DeviceIdSalt", "from-settings"}};
    std::string file = (std::filesystem::temp_directory_path() / "bf-android-settings.json").string();
    std::ofstream(file) << settings.dump();
    engine::Settings::install(engine::Settings::load(file, {}));
    // The file can go at once because the values were read by load; Salt below answers from the
    // installed settings.
    std::filesystem::remove(file);
    EXPECT_EQ(DeviceIdentity::Salt(), "from-settings");
    EXPECT_NE(DeviceIdentity::Hash("id"), hashed);
    // SHA-256 of "from-settings\nid".
    EXPECT_EQ(DeviceIdentity::Hash("id"), "9ad5da4c9c0ac5820c06b46bc5c278161e743c1effaf09d297480cda5ac98ba2");
}
