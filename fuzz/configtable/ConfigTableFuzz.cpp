// Feeds arbitrary bytes to the config table loader as the contents of every table file, reads
// each table through all of its getters, then forgets the cache so the next input loads again.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/BombBean.h"
#include "config/BuildBean.h"
#include "config/ConfigHelper.h"
#include "config/MineralBean.h"
#include "config/SceneBuildDataBean.h"
#include "engine/core/Log.h"

namespace {

std::vector<std::uint8_t> current;

template <class T>
void readTable() {
    int count = ConfigHelper::GetConfigCount<T>();
    if (count < 0) std::abort();
    for (int index : {-1, 0, 1, count - 1, count}) {
        const T* row = ConfigHelper::GetConfig<T>(index);
        bool inRange = index >= 0 && index < count;
        if ((row != nullptr) != inRange) std::abort();
    }
    try {
        const std::vector<T>& rows = ConfigHelper::GetConfig<T>();
        if (static_cast<int>(rows.size()) != count) std::abort();
    } catch (const std::out_of_range&) {
        if (count != 0) std::abort();  // a loaded table is never reported missing
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    ConfigHelper::SetByteSource(
        [](const std::string&, std::string&) { return std::optional<std::vector<std::uint8_t>>(current); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    current.assign(data, data + size);
    readTable<BombBean>();
    readTable<BuildBean>();
    readTable<MineralBean>();
    try {
        (void)ConfigHelper::GetConfig<SceneBuildDataBean>("3");
    } catch (const std::out_of_range&) {
    }
    ConfigHelper::ClearCache();
    return 0;
}
