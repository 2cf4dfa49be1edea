#pragma once
// The machine's network interfaces as Linux lists them under /sys/class/net, in interface-index
// order: name, hardware address and whether a physical device stands behind it. The folder is a
// parameter so tests can hand in a small fake tree.

#include <filesystem>
#include <string>
#include <vector>

namespace BaseFramework {

struct NetworkInterface {
    std::string name;
    int index = 0;
    std::string address;    // as the kernel writes it ("aa:bb:cc:dd:ee:ff"); empty when all zero
    bool physical = false;  // a device (not loopback, bridge, tunnel or other virtual interface)
};

class NetworkInterfaces {
  public:
    static constexpr const char* kSysRoot = "/sys/class/net";

    static std::vector<NetworkInterface> List(const std::filesystem::path& root = kSysRoot);
    // The address of the first physical interface that has one; empty when none does.
    static std::string FirstRealMac(const std::filesystem::path& root = kSysRoot);
    // "aa:bb:cc:dd:ee:ff" as upper-case hex digits without separators ("AABBCCDDEEFF").
    static std::string CompactUpper(const std::string& address);
};

}  // namespace BaseFramework
