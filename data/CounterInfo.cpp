#include "data/CounterInfo.h"

#include "config/BombBean.h"
#include "config/ConfigHelper.h"

std::function<std::optional<glm::vec3>()>& CounterInfo::positionProvider() {
    static std::function<std::optional<glm::vec3>()> provider;
    return provider;
}

void CounterInfo::Save() {
    if (auto& provider = positionProvider()) {
        if (std::optional<glm::vec3> position = provider()) {
            if (locationSceneLv > 0)
                playerPos_map = Vector3Serializer(*position);
            else
                playerPos_hall = Vector3Serializer(*position);
        }
    }
    PlayerDataInfo<CounterInfo>::Save();
}

void CounterInfo::FillDefaults() {
    // A missing table is logged by the helper; the attack then starts at 0 rather than unset.
    const BombBean* first = ConfigHelper::GetConfig<BombBean>(0);
    atk = first ? BigInt(first->ATK) : BigInt(0);
}
