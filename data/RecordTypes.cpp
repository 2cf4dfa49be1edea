/*
 * Maps a class name to a function that builds that class from a JSON picture and serializes it to
 * bytes. Find and Names both read one constant map, built on the first call.
 */
#include "data/RecordTypes.h"

#include <map>

#include "config/RecordFromJson.h"
#include "data/AccountInfo.h"
#include "data/BuildingSerialData.h"
#include "data/CounterInfo.h"
#include "data/DeviceInfo.h"
#include "data/SettingInfo.h"
#include "data/TimeInfo.h"
#include "data/UserInfo.h"
#include "data/VersionInfo.h"

namespace {

// Each instance has the same signature whatever T is, so the record classes fit one table.
template <class T>
std::vector<uint8_t> encode(const nlohmann::ordered_json& picture) {
    return BaseFramework::SerializeUtil::SerializeToBinary(RecordFromJson<T>(picture));
}

// std::less<> lets Find search with a string_view without building a string.
const std::map<std::string, RecordTypes::Encoder, std::less<>>& table() {
    static const std::map<std::string, RecordTypes::Encoder, std::less<>> types = {
        {"AccountInfo", encode<AccountInfo>}, {"BuildingSerialData", encode<BuildingSerialData>},
        {"CounterInfo", encode<CounterInfo>}, {"DeviceInfo", encode<DeviceInfo>},
        {"SettingInfo", encode<SettingInfo>}, {"TimeInfo", encode<TimeInfo>},
        {"UserInfo", encode<UserInfo>},       {"VersionInfo", encode<VersionInfo>},
    };
    return types;
}

}  // namespace

const RecordTypes::Encoder* RecordTypes::Find(std::string_view className) {
    auto found = table().find(className);
    // The map is static and const, so the pointer stays good after the call.
    return found == table().end() ? nullptr : &found->second;
}

std::vector<std::string> RecordTypes::Names() {
    std::vector<std::string> names;
    for (const auto& [name, encoder] : table()) names.push_back(name);
    return names;
}
