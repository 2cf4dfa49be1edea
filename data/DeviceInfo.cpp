#include "data/DeviceInfo.h"

#include "engine/core/Log.h"
#include "framework/android/DeviceIdentity.h"
#include "framework/android/Guid.h"
#include "framework/android/NativeUtil.h"
#include "framework/android/NetworkInterfaces.h"

using BaseFramework::DeviceIdentity;
using BaseFramework::NativeUtil;

DeviceInfo::AdvertisingIdRequest& DeviceInfo::advertisingIdRequest() {
    static AdvertisingIdRequest request;
    return request;
}

std::string DeviceInfo::GetMacAddress() {
    return GetMacAddress(BaseFramework::NetworkInterfaces::kSysRoot);
}

std::string DeviceInfo::GetMacAddress(const std::filesystem::path& interfaceRoot) {
    std::string found;
    for (const auto& nic : BaseFramework::NetworkInterfaces::List(interfaceRoot)) {
        std::string address = BaseFramework::NetworkInterfaces::CompactUpper(nic.address);
        if (nic.name == "en0") {
            found = address;
            break;
        }
        if (!address.empty()) {
            found = address;
            break;
        }
    }
    engine::log::info("[DeviceInfo] mac address: " + std::string(found.empty() ? "(none)" : "(found)"));
    return found;
}

void DeviceInfo::Refresh(std::function<void()> onFinish) {
    if (udid.empty()) udid = BaseFramework::Guid::NewGuid().ToString();
    if (mac.empty()) {
        mac = DeviceIdentity::Hash(NativeUtil::GetMacAddress());
        engine::log::info("[DeviceInfo] android mac = " + mac.str());
        if (mac.empty()) mac = DeviceIdentity::Hash(GetMacAddress());
    }
    // The Android side may hand out raw ids; hashing again is harmless where it did not.
    if (imei.empty()) imei = DeviceIdentity::Hash(NativeUtil::GetIMEI());
    if (android_id.empty()) android_id = DeviceIdentity::Hash(NativeUtil::GetAndroidId());

    // Stored before onFinish runs, so that whoever it calls reads the new values.
    Save();
    auto finish = [onFinish] {
        if (onFinish) onFinish();
    };
    if (!idfa.empty() || !advertisingIdRequest()) {
        finish();
        return;
    }
    // Records are never freed (an unloaded one is parked), so `this` outlives the answer.
    bool asked = advertisingIdRequest()([this, finish](const std::string& id) {
        if (!id.empty()) {
            idfa = id;
            Save();
        }
        finish();
    });
    if (!asked) finish();
}
