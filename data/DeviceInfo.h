#pragma once
// The device's identity as the game records it. Refresh() fills the empty fields: a random udid,
// the MAC address, the IMEI and the Android id from the Android bridge, and the advertising id
// from the platform when it answers. No raw hardware id is ever stored: `mac`, `imei` and
// `android_id` hold salted hashes (DeviceIdentity), and only those appear in the log.
// `af_id` is kept for the attribution service's id; nothing fills it. The texts keep a null that a
// .NET build of the game saved (an unset android_id), so a loaded record is saved back unchanged.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "data/PlayerDataInfo.h"

class DeviceInfo : public PlayerDataInfo<DeviceInfo> {
  public:
    static constexpr std::string_view kNrbfClassName = "DeviceInfo";

    BaseFramework::NrbfText udid;
    BaseFramework::NrbfText af_id;
    BaseFramework::NrbfText idfa;
    BaseFramework::NrbfText mac;
    BaseFramework::NrbfText imei;
    BaseFramework::NrbfText android_id;

    // Asks the platform for the advertising id; calls back later with it (maybe empty). False
    // when the request cannot be made. Empty on the desktop.
    using AdvertisingIdRequest = std::function<bool(std::function<void(const std::string&)> answer)>;
    static AdvertisingIdRequest& advertisingIdRequest();

    // Saves the record, then calls onFinish: at once, or when the advertising id arrives.
    void Refresh(std::function<void()> onFinish);

    // The hardware address of the first interface named "en0", else of the first that has one,
    // as upper-case hex digits without separators; empty when there is none. A raw id: callers
    // must not store or log it.
    static std::string GetMacAddress();
    // The same over another interface folder (tests).
    static std::string GetMacAddress(const std::filesystem::path& interfaceRoot);

    template <class M>
    void Describe(M& m) {
        m("udid", udid)("af_id", af_id)("idfa", idfa)("mac", mac)("imei", imei)("android_id", android_id);
        DescribeBase(m);
    }
};
