// Arbitrary bytes as a stored building record: as raw stream bytes and as the Base64 text the
// store keeps. Anything accepted must survive a save and a second load unchanged.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "data/BuildingSerialData.h"
#include "framework/serialize/SerializeUtil.h"

using BaseFramework::SerializeUtil;

namespace {

void Check(const std::optional<BuildingSerialData>& record) {
    if (!record) return;
    std::vector<uint8_t> saved = SerializeUtil::SerializeToBinary(*record);
    std::optional<BuildingSerialData> again;
    try {
        again = SerializeUtil::Deserialize<BuildingSerialData>(std::span<const uint8_t>(saved));
    } catch (const BaseFramework::SerializationError&) {
        std::abort();  // our own stream must load
    }
    if (!again || SerializeUtil::SerializeToBinary(*again) != saved) std::abort();
}

}  // namespace

// The level loader catches any std::exception of a load; only the load is guarded here, so a
// failure of Check (an abort) is a finding.
template <class Input>
std::optional<BuildingSerialData> Load(Input input) {
    try {
        return SerializeUtil::Deserialize<BuildingSerialData>(input);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check(Load(std::span<const uint8_t>(data, size)));
    Check(Load(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
