#pragma once
// Device identifiers that can be stored and sent without giving away the hardware: a raw id (a
// machine id, a network address) is never kept; what leaves this class is the SHA-256 of a salt
// and the id, as 64 lower-case hex digits. The salt is the setting "DeviceIdSalt" when it is set,
// else a random one made on first use and kept in the preference store under "DeviceIdSalt", so
// the same device gives the same identity across runs but two installs cannot be linked.

#include <string>
#include <string_view>

namespace BaseFramework {

class DeviceIdentity {
  public:
    static constexpr std::string_view kSaltKey = "DeviceIdSalt";

    // The empty text for an empty id (nothing to identify).
    static std::string Hash(std::string_view rawId);
    static std::string Salt();
    // The desktop's stable machine id (/etc/machine-id or D-Bus's copy); empty when there is none.
    static std::string MachineId();
};

}  // namespace BaseFramework
