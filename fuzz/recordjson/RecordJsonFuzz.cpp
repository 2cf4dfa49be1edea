// Feeds arbitrary text to the JSON-to-record path of every record class, and checks that what it
// accepts survives a dump and a second encode unchanged.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/RecordFromJson.h"
#include "data/RecordTypes.h"
#include "framework/serialize/NrbfJson.h"
#include "framework/serialize/NrbfReader.h"
#include "framework/serialize/SerializationError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::ordered_json picture;
    try {
        picture = nlohmann::ordered_json::parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    for (const std::string& name : RecordTypes::Names()) {
        const RecordTypes::Encoder* encoder = RecordTypes::Find(name);
        std::vector<uint8_t> bytes;
        try {
            bytes = (*encoder)(picture);
        } catch (const RecordJsonError&) {
            continue;
        } catch (const BaseFramework::SerializationError&) {
            continue;  // values .NET could not read back are refused by the writer
        }
        try {
            auto again = (*encoder)(BaseFramework::NrbfToJson(BaseFramework::NrbfReader::Read(bytes)));
            if (again != bytes) std::abort();
        } catch (const std::exception&) {
            std::abort();  // our own stream must read back and encode again
        }
    }
    return 0;
}
